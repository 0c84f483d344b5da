/*
 * Tests the ui control tree without a real windowing system. A Form owns nested controls made with
 * add<T>, ScriptedDialogs records the message boxes shown, and ScriptedApplication plays queued
 * scripts while a form is shown modally and counts beeps. The tests separate program assignments,
 * which change state and fire no handler (radio buttons aside), from the user* calls. Those calls
 * fire the handlers, go through the form's EventDispatcher, and return false when the control
 * ignores the user or a handler throws. Two derived fixtures add a key-filtering edit box and a
 * modal password dialog that shares the same dispatcher.
 */
#include "ui/controls.h"

#include "richtext/document_file.h"
#include "ui/event_dispatcher.h"
#include "ui/script_error.h"
#include "ui/scripted_application.h"
#include "ui/scripted_dialogs.h"
#include "util/number_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace verdalis::ui {
namespace {

using Strings = std::vector<std::string>;

// A main window in miniature: a page control with a tab holding two groups
// of controls, and a form-wide dispatcher that reports handler errors.
class ControlsTest : public ::testing::Test {
protected:
    // dialogs is declared before dispatcher because members are initialised in declaration order
    // and dispatcher takes dialogs in its constructor.
    ScriptedDialogs dialogs;
    EventDispatcher dispatcher{dialogs};
    // The reference members below are initialised in order from add calls, so each parent exists
    // before its children are added to it.
    Form form{"TForm1"};
    PageControl& pages = form.add<PageControl>("PageControl1");
    TabSheet& mainTab = pages.add<TabSheet>("TS_Main", "Main");
    TabSheet& recordTab = pages.add<TabSheet>("TS_RecordView", "Record View");
    GroupBox& drainage = mainTab.add<GroupBox>("DrainageGB", "Drainage");
    GroupBox& hydro = mainTab.add<GroupBox>("HydroGB", "Hydrologic Condition");
    // Counts handler calls by name. operator[] starts a name it has not seen at 0, which the
    // checks for zero rely on.
    std::map<std::string, int> fired;
    ScriptedApplication application;

    // Connects the dispatcher before any test acts, so the errors of user-fired handlers reach
    // dialogs.
    void SetUp() override { form.setEventDispatcher(&dispatcher); }

    // The returned handler captures this, so it must not be called after the fixture is gone.
    Handler count(const std::string& name)
    {
        return [this, name] { ++fired[name]; };
    }
};

// Lookup by name ignores case at any depth under the form. get<T> throws std::logic_error for a
// control of another kind. add throws for a name already in use anywhere in the form, whatever its
// case, even under another group.
TEST_F(ControlsTest, ControlsAreFoundByNameIgnoringCase)
{
    Edit& spacing = drainage.add<Edit>("DrainageSpacingED");
    EXPECT_EQ(form.find("drainagespacinged"), &spacing);
    EXPECT_EQ(&form.get<Edit>("DRAINAGESPACINGED"), &spacing);
    EXPECT_EQ(spacing.form(), &form);
    EXPECT_EQ(form.find("NoSuchControl"), nullptr);
    EXPECT_THROW(form.get<ComboBox>("DrainageSpacingED"), std::logic_error) << "wrong kind";
    EXPECT_THROW(hydro.add<Label>("drainagespacingED"), std::logic_error) << "names are unique in a form";
}

// A listener on the form hears the changes of every descendant, and only real changes: setting the
// same caption sends nothing. setHint and setShowHint both report Hint. sendToBack reports ZOrder
// on the group itself. After removeListener, show sends nothing.
TEST_F(ControlsTest, ChangesNotifyListenersUpTheTree)
{
    Label& label = hydro.add<Label>("TotNLostLbl", "Total N Lost = ");
    std::vector<std::pair<std::string, Property>> seen;
    const ListenerId id = form.addListener([&](Control& c, Property p) { seen.emplace_back(c.name(), p); });

    label.setCaption("Total N Lost = ");  // unchanged: no news
    label.hide();
    label.setLeft(8);
    label.setHint("Total BMP Acres = 2");
    label.setShowHint(true);
    label.setFontColor(colors::red);
    hydro.sendToBack();
    form.removeListener(id);
    label.show();

    const std::vector<std::pair<std::string, Property>> expected = {
        {"TotNLostLbl", Property::Visible}, {"TotNLostLbl", Property::Geometry}, {"TotNLostLbl", Property::Hint},
        {"TotNLostLbl", Property::Hint},    {"TotNLostLbl", Property::Font},     {"HydroGB", Property::ZOrder},
    };
    EXPECT_EQ(seen, expected);
    // setLeft changes only x. The label was never sized, so the other values stay 0.
    EXPECT_EQ(label.geometry(), (Geometry{8, 0, 0, 0}));
    // children run from back to front: sendToBack moved hydro to the front of the list, and
    // bringToFront moves it to the back.
    EXPECT_EQ(mainTab.children().front().get(), &hydro);
    hydro.bringToFront();
    EXPECT_EQ(mainTab.children().back().get(), &hydro);
}

// Each row: a program assignment that must fire nothing, then the user
// action on the same control that must fire its handler once.
TEST_F(ControlsTest, UserActionsFireHandlersAndProgramAssignmentsDoNot)
{
    // Each control gets a counting handler under its row's name, so the rows check their handlers
    // one at a time.
    Edit& edit = drainage.add<Edit>("DrainageDepthED");
    edit.onChange = count("edit");
    ComboBox& combo = hydro.add<ComboBox>("RecSlopeDistCB");
    combo.addItems({"100", "200"});
    combo.onChange = count("combo");
    CheckBox& check = hydro.add<CheckBox>("CalcRunoffVolChkBox");
    check.onClick = count("check");
    ListBox& list = hydro.add<ListBox>("BMPListLB");
    list.addItem("Buffer");
    list.onClick = count("list");
    pages.onChange = count("pages");
    PopupMenu& menu = form.add<PopupMenu>("DrainageNRunoffPopup");
    MenuItem& item = menu.add<MenuItem>("EnterMyOwn", "Enter My Own Drainage And Runoff Values");
    item.onClick = count("menu");
    Button& button = hydro.add<Button>("CalculateBtn", "CALCULATE");
    button.onClick = count("button");

    // program is the silent assignment; user is the matching user action and returns whether it
    // was taken.
    struct Row {
        const char* name;
        std::function<void()> program;
        std::function<bool()> user;
    };
    const Row rows[] = {
        {"edit", [&] { edit.setText("12"); }, [&] { return edit.userType("3"); }},
        {"combo", [&] { combo.setItemIndex(1); }, [&] { return combo.userSelect(1); }},
        {"check", [&] { check.setChecked(true); }, [&] { return check.userClick(); }},
        {"list", [&] { list.setItemIndex(0); }, [&] { return list.userClick(0); }},
        {"pages", [&] { pages.setActivePage(&mainTab); }, [&] { return pages.userSelectPage(recordTab); }},
        {"menu", [&] { item.setChecked(true); }, [&] { return item.userClick(); }},
        {"button", [&] { button.setCaption("CALCULATE"); }, [&] { return button.userClick(); }},
    };
    // Each user action runs after the program assignment, on the state that assignment set. "12"
    // and the typed "3" give "123". setChecked(true) and then the user's click leave the box
    // unchecked. mainTab set from code is then switched to recordTab by the user.
    for (const Row& row : rows) {
        row.program();
        EXPECT_EQ(fired[row.name], 0) << row.name << " fired on a program assignment";
        EXPECT_TRUE(row.user()) << row.name;
        EXPECT_EQ(fired[row.name], 1) << row.name << " did not fire on the user's action";
    }
    EXPECT_EQ(edit.text(), "123");
    EXPECT_FALSE(check.checked()) << "the user's click toggled the box back";
    EXPECT_EQ(pages.activePage(), &recordTab);
}

// onResize runs after userResize has set the form's geometry, so it reads the new width: 1024 -
// 200 - 15 = 809.
TEST_F(ControlsTest, ResizingTheFormRunsItsHandler)
{
    RichText& log = mainTab.add<RichText>("CalcRichEdit");
    log.setLeft(200);
    form.onResize = [&] { log.setWidth(form.width() - log.left() - 15); };
    form.userResize(1024, 768);
    EXPECT_EQ(form.geometry(), (Geometry{0, 0, 1024, 768}));
    EXPECT_EQ(log.width(), 809);
}

// A hidden or disabled ancestor makes user actions fail without firing, and a disabled tab cannot
// be chosen. Only the final click, after both are undone, fires.
TEST_F(ControlsTest, UnreachableControlsIgnoreTheUser)
{
    Button& button = hydro.add<Button>("BMPbtn", "Enter BMPs...");
    button.onClick = count("button");
    hydro.hide();
    EXPECT_FALSE(button.userClick()) << "inside a hidden group";
    hydro.show();
    mainTab.setEnabled(false);
    EXPECT_FALSE(button.userClick()) << "inside a disabled tab";
    EXPECT_FALSE(pages.userSelectPage(mainTab)) << "a disabled tab cannot be chosen";
    mainTab.setEnabled(true);
    EXPECT_TRUE(button.userClick());
    EXPECT_EQ(fired["button"], 1);
}

// Unlike other controls, a radio button checked from code fires its onClick, and it unchecks only
// its siblings in the same parent. yes then no fires each once and leaves only no checked. good in
// hydro stays checked. Checking a checked button again, from code or by a click that still returns
// true, fires nothing, and unchecking fires nothing. A click on the unchecked yes fires it a
// second time.
TEST_F(ControlsTest, CheckingARadioButtonFromCodeFiresItsClickAndUnchecksItsSiblings)
{
    RadioButton& yes = drainage.add<RadioButton>("RD_Yes", "Yes");
    RadioButton& no = drainage.add<RadioButton>("RD_No", "No");
    RadioButton& good = hydro.add<RadioButton>("HCGood", "Good");
    yes.onClick = count("yes");
    no.onClick = count("no");
    good.setChecked(true);

    yes.setChecked(true);
    no.setChecked(true);
    EXPECT_EQ(fired["yes"], 1);
    EXPECT_EQ(fired["no"], 1);
    EXPECT_FALSE(yes.checked());
    EXPECT_TRUE(no.checked());
    EXPECT_TRUE(good.checked()) << "another group is not touched";

    no.setChecked(true);
    EXPECT_TRUE(no.userClick());
    EXPECT_EQ(fired["no"], 1) << "checking a checked button again does nothing";
    no.setChecked(false);
    EXPECT_EQ(fired["no"], 1) << "unchecking fires nothing";
    EXPECT_FALSE(no.checked());

    EXPECT_TRUE(yes.userClick());
    EXPECT_EQ(fired["yes"], 2);
}

// textToNumber("abc") makes the handler throw ConversionError. When the action comes from code,
// the exception reaches the caller and no message is shown. When it comes from the user, the
// dispatcher catches it, shows one Error message containing the bad text, and userClick returns
// false. The button stays checked even though its handler failed.
TEST_F(ControlsTest, HandlerErrorsReachTheProgramOrTheErrorBox)
{
    RadioButton& zorv = hydro.add<RadioButton>("InZorvrb", "Zorv");
    RadioButton& tamb = hydro.add<RadioButton>("InTambrb", "Tamb");
    const auto failing = [] { textToNumber("abc"); };
    zorv.onClick = failing;
    tamb.onClick = failing;

    EXPECT_THROW(zorv.setChecked(true), ConversionError) << "from code, the caller sees the error";
    EXPECT_TRUE(dialogs.messages().empty());

    EXPECT_FALSE(tamb.userClick()) << "from the user, the dispatcher reports it";
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Error);
    EXPECT_NE(dialogs.messages()[0].text.find("abc"), std::string::npos);
    EXPECT_TRUE(tamb.checked());
}

// A key handler in the manner of a soil test entry: digits and "." pass, a
// return becomes no key (and fills an empty box with "0"), a decimal comma
// becomes a point, anything else is refused.
class KeyHandlerTest : public ControlsTest {
protected:
    // drainage is a base-class member, so it exists when this member is initialised.
    Edit& edit = drainage.add<Edit>("SoilTestP1ED");
    std::vector<std::string> changes;

    void SetUp() override
    {
        ControlsTest::SetUp();
        // key is passed by reference: setting noKey drops the key, and setting another key types
        // that key instead. setText("0") inside the handler is a program assignment, so it fires
        // no onChange.
        edit.onKeyPress = [this](Key& key) {
            if (key == returnKey) {
                key = noKey;
                if (edit.text().empty()) {
                    edit.setText("0");
                }
            } else if (key == ',') {
                key = '.';
            } else if (key != backspaceKey && key != '.' && (key < '0' || key > '9')) {
                key = noKey;
            }
        };
        // Records the text after each change, one entry per key that the box accepted.
        edit.onChange = [this] { changes.push_back(edit.text()); };
    }
};

// In "1x2,5" the x is dropped and changes nothing, and the comma is typed as '.', giving four
// changes. Backspace removes the last character. A return on an empty box is dropped by the
// handler, which fills in "0" without a change.
TEST_F(KeyHandlerTest, HandlerChangesOrRefusesKeys)
{
    edit.userType("1x2,5");
    EXPECT_EQ(edit.text(), "12.5");
    EXPECT_EQ(changes, (Strings{"1", "12", "12.", "12.5"})) << "the refused x changed nothing";
    edit.userKey(backspaceKey);
    EXPECT_EQ(edit.text(), "12.");

    edit.setText("");
    changes.clear();
    edit.userKey(returnKey);
    EXPECT_EQ(edit.text(), "0") << "the handler's own assignment";
    EXPECT_TRUE(changes.empty()) << "a program assignment fires no change";
}

// userSelect takes a start and a length: (1, 2) selects "23". A typed key replaces the selection:
// "1" + "9" + "4" gives "194", with the caret after the 9 at 2. After selectAll, '7' leaves "7".
// Backspace over a selection deletes only the selection.
TEST_F(KeyHandlerTest, TypedKeysReplaceTheSelection)
{
    edit.setText("1234");
    edit.userSelect(1, 2);
    EXPECT_EQ(edit.selectedText(), "23");
    edit.userKey('9');
    EXPECT_EQ(edit.text(), "194");
    EXPECT_EQ(edit.selStart(), 2u);
    edit.selectAll();
    edit.userKey('7');
    EXPECT_EQ(edit.text(), "7");
    edit.userSelect(0, 1);
    edit.userKey(backspaceKey);
    EXPECT_EQ(edit.text(), "");
}

// With no key handler, backspace removes the whole last character, two bytes here, leaving "caf".
// A read-only box still shows each key to onKeyPress but drops them. setMaxLength counts
// characters rather than bytes: "caf" and the two-byte character make four, so "zz" is refused. In
// a Memo, return starts a new line.
TEST_F(KeyHandlerTest, ReadOnlyAndLimitedBoxes)
{
    edit.onKeyPress = nullptr;
    edit.setText("caf\xC3\xA9");
    edit.userKey(backspaceKey);
    EXPECT_EQ(edit.text(), "caf") << "backspace removes a whole character";

    int keysSeen = 0;
    edit.onKeyPress = [&](Key&) { ++keysSeen; };
    edit.setReadOnly(true);
    edit.userType("xy");
    EXPECT_EQ(keysSeen, 2) << "a read-only box still shows keys to its handler";
    EXPECT_EQ(edit.text(), "caf");

    edit.setReadOnly(false);
    edit.setMaxLength(4);
    edit.userType("\xC3\xA9zz");
    EXPECT_EQ(edit.text(), "caf\xC3\xA9") << "four characters at most";

    Memo& memo = drainage.add<Memo>("CommentsMemo");
    memo.userType("one");
    memo.userKey(returnKey);
    memo.userType("two");
    EXPECT_EQ(memo.lines(), (Strings{"one", "two"}));
}

// Sorting ignores case, and an item equal to one already there goes after it: ALDER lands at 1,
// after alder. addItem returns where the item went, and the chosen index follows Ozark from 0 to 1
// to 3. On a drop-down list, setText picks the matching item and shows its own text, or clears
// both when nothing matches. Typing is refused. userSelectText fires on the same entry again, and
// clearItems clears the choice.
TEST_F(ControlsTest, SortedComboBoxKeepsItemsInCaseInsensitiveOrder)
{
    ComboBox& county = hydro.add<ComboBox>("CountyBox");
    county.setStyle(ComboStyle::DropDownList);
    county.addItems({"Ozark", "alder"});
    county.setItemIndex(0);
    county.setSorted(true);
    EXPECT_EQ(county.items(), (Strings{"alder", "Ozark"}));
    EXPECT_EQ(county.text(), "Ozark") << "the chosen item stays chosen when sorting";

    EXPECT_EQ(county.addItem("Birch"), 1);
    EXPECT_EQ(county.addItem("ALDER"), 1) << "after the equal item";
    EXPECT_EQ(county.addItem("zinc"), 4);
    EXPECT_EQ(county.items(), (Strings{"alder", "ALDER", "Birch", "Ozark", "zinc"}));
    EXPECT_EQ(county.itemIndex(), 3);
    EXPECT_EQ(county.text(), "Ozark");

    county.setText("birch");
    EXPECT_EQ(county.itemIndex(), 2);
    EXPECT_EQ(county.text(), "Birch") << "a drop-down list shows the item's own text";
    county.setText("Nowhere");
    EXPECT_EQ(county.itemIndex(), noItem);
    EXPECT_EQ(county.text(), "");
    EXPECT_FALSE(county.userTypeText("Elm")) << "nothing can be typed into a drop-down list";
    EXPECT_FALSE(county.userSelectText("Elm"));

    int changes = 0;
    county.onChange = [&] { ++changes; };
    county.userSelectText("zinc");
    county.userSelectText("zinc");
    EXPECT_EQ(changes, 2) << "choosing the same entry again fires again";
    county.clearItems();
    EXPECT_EQ(county.itemIndex(), noItem);
    EXPECT_EQ(county.text(), "");
}

// In an editable combo, typed text that matches an item ignoring case selects it but keeps the
// typed text, while text with no match clears itemIndex and stays as typed. Deleting an item
// before the chosen one shifts the index down, from 2 (Wheat) to 1. Deleting the chosen item
// clears the choice.
TEST_F(ControlsTest, EditableComboBoxKeepsTypedText)
{
    ComboBox& cover = hydro.add<ComboBox>("CoverCropBox");
    cover.addItems({"", "Rye", "Wheat"});
    EXPECT_TRUE(cover.userTypeText("rye"));
    EXPECT_EQ(cover.itemIndex(), 1);
    EXPECT_EQ(cover.text(), "rye");
    cover.setText("Clover");
    EXPECT_EQ(cover.itemIndex(), noItem);
    EXPECT_EQ(cover.text(), "Clover");
    cover.setItemIndex(2);
    cover.deleteItem(0);
    EXPECT_EQ(cover.itemIndex(), 1);
    EXPECT_EQ(cover.text(), "Wheat");
    cover.deleteItem(1);
    EXPECT_EQ(cover.itemIndex(), noItem);
}

// Sorting puts the four items in case-insensitive order. Clicking 3 selects Gamma alone, toggling
// 1 adds Beta, and toggling 0 twice leaves alpha unselected: {1, 3}. Deleting item 0 shifts both
// down to {0, 2}. A plain click replaces a multiple selection. A double click outside the items
// returns false and fires nothing.
TEST_F(ControlsTest, MultiSelectListBox)
{
    ListBox& list = hydro.add<ListBox>("ListBox1");
    list.setSorted(true);
    list.setMultiSelect(true);
    for (const char* item : {"Gamma", "alpha", "Beta", "delta"}) {
        list.addItem(item);
    }
    EXPECT_EQ(list.items(), (Strings{"alpha", "Beta", "delta", "Gamma"}));
    list.userClick(3);
    list.userToggle(1);
    list.userToggle(0);
    list.userToggle(0);
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{1, 3}));
    list.deleteItem(0);
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{0, 2})) << "selection follows its items";
    list.userClick(1);
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{1})) << "a plain click selects only that item";

    int doubleClicks = 0;
    list.onDoubleClick = [&] { ++doubleClicks; };
    EXPECT_TRUE(list.userDoubleClick(0));
    EXPECT_FALSE(list.userDoubleClick(9));
    EXPECT_EQ(doubleClicks, 1);
}

// A second form shares the base fixture's dispatcher. Its OK and Cancel buttons carry modal
// results that end a modal run.
class ModalFormTest : public ControlsTest {
protected:
    Form dialog{"PasswordDlg"};
    Edit& entry = dialog.add<Edit>("PasswordED");
    Button& ok = dialog.add<Button>("OKBtn", "OK");

    void SetUp() override
    {
        ControlsTest::SetUp();
        dialog.setEventDispatcher(&dispatcher);
        ok.setModalResult(ModalResult::Ok);
        dialog.add<Button>("CancelBtn", "Cancel").setModalResult(ModalResult::Cancel);
    }
};

// showModal plays the next queued script, matched to the form's name ignoring case, while the form
// is visible and modal. A click on a button with a modal result ends the run with that result and
// hides the form. Queued scripts run in order, and closing a modal form ends it with Cancel.
TEST_F(ModalFormTest, ScriptActsWhileTheFormIsShown)
{
    bool visibleDuringScript = false;
    application.expectModal("passworddlg", [&](Form& shown) {
        visibleDuringScript = shown.visible() && shown.showingModal();
        shown.get<Edit>("PasswordED").userType("QFen");
        shown.get<Button>("OKBtn").userClick();
    });
    EXPECT_EQ(dialog.showModal(application), ModalResult::Ok);
    EXPECT_TRUE(visibleDuringScript);
    EXPECT_FALSE(dialog.visible());
    EXPECT_FALSE(dialog.showingModal());
    EXPECT_EQ(entry.text(), "QFen");

    application.expectModal("PasswordDlg", [](Form& shown) { shown.get<Button>("CancelBtn").userClick(); });
    application.expectModal("PasswordDlg", [](Form& shown) { shown.close(); });
    EXPECT_EQ(dialog.showModal(application), ModalResult::Cancel);
    EXPECT_EQ(dialog.showModal(application), ModalResult::Cancel) << "closing a modal form cancels it";
}

TEST_F(ModalFormTest, CloseHandlerMayRefuse)
{
    // Setting CloseAction::None refuses the close, so userClose returns false and the form stays
    // shown until OK ends the run.
    dialog.onClose = [](CloseAction& action) { action = CloseAction::None; };
    application.expectModal("PasswordDlg", [](Form& shown) {
        EXPECT_FALSE(shown.userClose());
        EXPECT_TRUE(shown.visible());
        shown.get<Button>("OKBtn").userClick();
    });
    EXPECT_EQ(dialog.showModal(application), ModalResult::Ok);
}

// showModal throws ScriptError when no script is queued, when the queued one names another form,
// or when the script returns with the form still modal. Even after the first failure the form is
// no longer visible.
TEST_F(ModalFormTest, UnscriptedModalRunsFailTheTest)
{
    EXPECT_THROW(dialog.showModal(application), ScriptError) << "no script queued";
    EXPECT_FALSE(dialog.visible()) << "the form leaves its modal state anyway";

    application.expectModal("CommentsDlg", {});
    EXPECT_THROW(dialog.showModal(application), ScriptError) << "another form was expected";

    application.expectModal("PasswordDlg", [](Form&) {});
    EXPECT_THROW(dialog.showModal(application), ScriptError) << "the script left the form open";
}

TEST_F(ControlsTest, RichTextFindsSelectsAndColours)
{
    RichText& manual = mainTab.add<RichText>("RichEdit1");
    const rtf::CharFormat heading{rtf::styles::bold, colors::black, {}, 28};
    manual.appendLine("Calculating Surface and Subsurface Water Losses for Tamb", heading);
    manual.appendLine("Some text.");
    manual.appendLine("Drainage (Tamb only)", {});
    EXPECT_EQ(manual.lineCount(), 3u);
    EXPECT_EQ(manual.document().paragraphs()[1].runs[0].format, heading) << "a line without format takes the last one";

    const auto first = manual.find("calculating surface");
    ASSERT_TRUE(first);
    const auto second = manual.find("DRAINAGE (TAMB ONLY)", *first);
    ASSERT_TRUE(second);
    manual.select(*first, *second - *first);
    manual.setSelectionColor(colors::maroon);
    for (size_t line = 0; line < 2; ++line) {
        EXPECT_EQ(manual.document().paragraphs()[line].runs[0].format.color, colors::maroon) << line;
    }
    EXPECT_EQ(manual.document().paragraphs()[2].runs[0].format.color, colors::black);

    manual.insertLine(0, "Top", {});
    manual.deleteLine(3);
    EXPECT_EQ(manual.line(0), "Top");
    EXPECT_EQ(manual.lineCount(), 3u);
    EXPECT_THROW(manual.load("/no/such/Verdalis_Manual_ond.rtf"), rtf::DocumentFileError);
    EXPECT_EQ(manual.lineCount(), 3u) << "a failed load keeps the content";
}

// elapse returns whether the timer fired: false before start and after stop. The handler's
// exception is shown as a message with its text, and elapse still returns true.
TEST_F(ControlsTest, TimerFiresOnlyWhileEnabled)
{
    Timer& watchdog = form.add<Timer>("WatchdogTimer");
    watchdog.onTimer = [] { throw std::runtime_error("Timer Failed"); };
    EXPECT_FALSE(watchdog.elapse());
    watchdog.setIntervalMs(6000);
    watchdog.start();
    EXPECT_TRUE(watchdog.elapse());
    EXPECT_EQ(dialogs.messageTexts(), (Strings{"Timer Failed"}));
    watchdog.stop();
    EXPECT_FALSE(watchdog.elapse());
}

// With autoCheck set, each user click toggles the item's checked state. popup records the point it
// was shown at, which lastPopup returns.
TEST_F(ControlsTest, PopupMenuItemsCheckThemselvesWhenAsked)
{
    PopupMenu& menu = form.add<PopupMenu>("DownloadPopup");
    MenuItem& autoCheck = menu.add<MenuItem>("AutoCheck", "Automatically Check For Updates");
    autoCheck.setAutoCheck(true);
    menu.add<MenuItem>("Force", "Force Automatic Download");
    pages.setPopupMenu(&menu);
    menu.popup({10, 30});
    EXPECT_EQ(menu.lastPopup()->y, 30);
    ASSERT_EQ(menu.items().size(), 2u);
    autoCheck.userClick();
    EXPECT_TRUE(autoCheck.checked());
    autoCheck.userClick();
    EXPECT_FALSE(autoCheck.checked());
}

// A fixed 2×2 GridSource. setCellText accepts every edit, and row holds the current row as the
// Grid sets it.
class TwoByTwoSource : public GridSource {
public:
    std::string cells[2][2] = {{"a", "b"}, {"c", "d"}};
    int row = 0;
    int rowCount() const override { return 2; }
    int columnCount() const override { return 2; }
    std::string columnName(int column) const override { return column == 0 ? "RecordName" : "ModeType"; }
    std::string cellText(int r, int c) const override { return cells[r][c]; }
    bool setCellText(int r, int c, const std::string& text) override
    {
        cells[r][c] = text;
        return true;
    }
    int currentRow() const override { return row; }
    void setCurrentRow(int r) override { row = r; }
};

// The grid moves and edits only through its source. Moving to the current row again succeeds but
// fires no onRowChange, and moving past the last row fails. Cell edits reach setCellText until the
// grid is read-only.
TEST_F(ControlsTest, GridMovesAndEditsThroughItsSource)
{
    TwoByTwoSource source;
    Grid& grid = recordTab.add<Grid>("DBGrid1");
    recordTab.show();
    grid.setSource(&source);
    grid.onRowChange = count("row");
    EXPECT_TRUE(grid.userMoveToRow(1));
    EXPECT_TRUE(grid.userMoveToRow(1));
    EXPECT_FALSE(grid.userMoveToRow(2));
    EXPECT_EQ(fired["row"], 1);
    EXPECT_EQ(source.row, 1);
    EXPECT_TRUE(grid.userEditCell(1, 0, "x"));
    grid.setReadOnly(true);
    EXPECT_FALSE(grid.userEditCell(1, 1, "y"));
    EXPECT_EQ(source.cells[1][0], "x");
    EXPECT_EQ(source.cells[1][1], "d");
}

TEST_F(ControlsTest, GridKeyHandlerGuardsTheCurrentCell)
{
    TwoByTwoSource source;
    Grid& grid = recordTab.add<Grid>("DBGrid1");
    recordTab.show();
    grid.setSource(&source);
    // Digits only in the first column; the second is chosen from a list.
    grid.onKeyPress = [&](Key& key) {
        if (grid.currentColumn() == 1 || (key != backspaceKey && (key < '0' || key > '9'))) {
            application.beep();
            key = noKey;
        }
    };
    grid.onExit = count("exit");
    // Typed keys go into the current cell at row 0, column 0, after its text: "a" and "7" give
    // "a7". The two backspaces then remove the 7 and the a.
    grid.userKey('7');
    grid.userKey('x');
    EXPECT_EQ(source.cells[0][0], "a7");
    grid.userKey(backspaceKey);
    grid.userKey(backspaceKey);
    EXPECT_EQ(source.cells[0][0], "");
    EXPECT_TRUE(grid.userMoveToColumn(1));
    grid.userKey('5');
    EXPECT_EQ(source.cells[0][1], "b");
    EXPECT_EQ(application.beeps(), 2);

    grid.onKeyPress = nullptr;
    // Without any handler, a read-only column still ignores typed keys. userLeave fires onExit
    // once.
    grid.setColumnReadOnly(1, true);
    grid.userKey('5');
    EXPECT_EQ(source.cells[0][1], "b") << "a read-only column";
    grid.setRowSelected(1, true);
    EXPECT_EQ(grid.selectedRows(), (std::set<int>{1}));
    EXPECT_TRUE(grid.userLeave());
    EXPECT_EQ(fired["exit"], 1);
}

} // namespace
} // namespace verdalis::ui
