#include "ui/batch_dialogs.h"
#include "ui/batch_state.h"
#include "ui/clock.h"
#include "ui/event_dispatcher.h"
#include "ui/script_error.h"
#include "ui/scripted_application.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"
#include "util/number_text.h"

#include <gtest/gtest.h>

namespace verdalis::ui {
namespace {

using Strings = std::vector<std::string>;

TEST(ScriptedDialogs, AnswersQuestionsInTheOrderQueued)
{
    ScriptedDialogs dialogs;
    // Answers are used strictly in queue order, each matched to its kind of question: No goes to
    // the confirm, the text to the password prompt, Cancel to the warning box and the path to the
    // open dialog, while error and showMessage consume none, which is why the queue ends empty.
    dialogs.answer(Answer::No).answerText("QuillFen").answer(Answer::Cancel).answerFile("/lists/Batch.dbf");

    dialogs.error("Password Invalid!");
    EXPECT_FALSE(dialogs.confirm("Would you like Detailed Calculations?"));
    EXPECT_EQ(dialogs.passwordQuery("Password Dialog", "Enter password:"), "QuillFen");
    EXPECT_EQ(dialogs.message(MessageKind::Warning, "Continue?", MessageButtons::OkCancel), Answer::Cancel);
    dialogs.showMessage("Done");
    EXPECT_EQ(dialogs.openFile({.filter = "DBase (*.dbf)|*.dbf", .initialDir = "/prog"}), "/lists/Batch.dbf");
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);

    // The four messages are the error, the confirm, the warning and showMessage; prompts and file
    // dialogs are kept in their own records, not here.
    const auto& m = dialogs.messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].kind, MessageKind::Error);
    EXPECT_EQ(m[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(m[1].kind, MessageKind::Confirmation);
    EXPECT_EQ(m[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(m[3].kind, MessageKind::Plain);
    ASSERT_EQ(dialogs.prompts().size(), 1u);
    EXPECT_EQ(dialogs.prompts()[0].kind, ScriptedDialogs::PromptKind::Password);
    ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs()[0].request.initialDir, "/prog");
}

TEST(ScriptedDialogs, UnexpectedQuestionsFailTheScript)
{
    // Each case gets a fresh ScriptedDialogs: no queued answer, an answer of the wrong kind, a
    // button the question cannot offer (Ok for a Yes/No confirm) and a button given to a file
    // dialog all throw ScriptError.
    const std::vector<std::pair<const char*, std::function<void(ScriptedDialogs&)>>> cases = {
        {"no answer queued", [](ScriptedDialogs& d) { d.confirm("Sure?"); }},
        {"answer of another kind", [](ScriptedDialogs& d) { d.answerText("x").confirm("Sure?"); }},
        {"answer that is no button", [](ScriptedDialogs& d) { d.answer(Answer::Ok).confirm("Sure?"); }},
        {"prompt without answer", [](ScriptedDialogs& d) { d.inputQuery("Caption", "Name:", "x"); }},
        {"file dialog given a choice", [](ScriptedDialogs& d) { d.answer(Answer::Yes).saveFile({}); }},
    };
    for (const auto& [name, question] : cases) {
        ScriptedDialogs dialogs;
        EXPECT_THROW(question(dialogs), ScriptError) << name;
    }
}

TEST(ScriptedDialogs, SaveDialogAddsTheDefaultExtensionAndPrintsAreRecorded)
{
    ScriptedDialogs dialogs;
    // std::nullopt queues a cancelled dialog, which saveFile returns as no path.
    dialogs.answerFile("/out/report").answerFile("/out/report.rtf").answerFile(std::nullopt);
    const FileDialogRequest request{.filter = "Text Files (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf", .defaultExt = "TXT"};
    // The default extension is appended exactly as given, in upper case, only when the chosen name
    // has none, so the name ending in .rtf is returned unchanged.
    EXPECT_EQ(dialogs.saveFile(request), "/out/report.TXT");
    EXPECT_EQ(dialogs.saveFile(request), "/out/report.rtf");
    EXPECT_EQ(dialogs.saveFile(request), std::nullopt);

    rtf::Document report;
    report.appendText("Verdalis Version: 2.50", {});
    dialogs.print(report, " Aggregate Results");
    ASSERT_EQ(dialogs.printJobs().size(), 1u);
    EXPECT_EQ(dialogs.printJobs()[0].jobName, " Aggregate Results");
    EXPECT_EQ(dialogs.printJobs()[0].printout.text, report);
    // Once a print failure is set, print throws and records no job, so the count stays at one.
    dialogs.setPrintFailure("Printer is not ready");
    EXPECT_THROW(dialogs.print(report, ""), std::runtime_error);
    EXPECT_EQ(dialogs.printJobs().size(), 1u);
}

TEST(EventDispatcher, ReportsProgramErrorsButNotScriptErrors)
{
    ScriptedDialogs dialogs;
    EventDispatcher dispatcher(dialogs);
    bool after = false;
    // textToNumber throws on "12a", so run returns false, the statement after it never runs, and
    // the shown error text contains the bad input.
    EXPECT_FALSE(dispatcher.run([&] {
        textToNumber("12a");
        after = true;
    }));
    EXPECT_FALSE(after) << "the error ends the operation";
    EXPECT_FALSE(dispatcher.run([] { throw std::runtime_error("Cannot open file \"x.rtf\"."); }));
    // Only an action that finishes returns true, and it adds no message, leaving exactly the two
    // errors.
    EXPECT_TRUE(dispatcher.run([] {}));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Error);
    EXPECT_NE(dialogs.messages()[0].text.find("12a"), std::string::npos);
    EXPECT_EQ(dialogs.messages()[1].text, "Cannot open file \"x.rtf\".");

    // A ScriptError is not turned into a message but rethrown to the caller.
    EXPECT_THROW(dispatcher.run([&] { dialogs.confirm("Unscripted?"); }), ScriptError)
        << "a script failure always reaches the test";
}

TEST(HourglassCursor, RestoresThePreviousCursorAlsoOnErrors)
{
    ScriptedApplication application;
    try {
        // The cursor history records every change: the outer guard sets Hourglass, the inner one
        // sets Hourglass again and restores Hourglass on leaving, and the outer guard restores
        // Default while the exception unwinds.
        HourglassCursor outer(application);
        {
            HourglassCursor inner(application);
        }
        EXPECT_EQ(application.cursor(), Cursor::Hourglass) << "the inner guard restores the outer hourglass";
        throw std::runtime_error("table missing");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(application.cursor(), Cursor::Default);
    EXPECT_EQ(application.cursorHistory(),
              (std::vector<Cursor>{Cursor::Hourglass, Cursor::Hourglass, Cursor::Hourglass, Cursor::Default}));
}

TEST(ScriptedApplication, IdleWorkRunsOnceAndMessagesDeliverQueuedActions)
{
    ScriptedApplication application;
    int idleRuns = 0;
    // Work queued from inside idle work waits for the next idle call: the first idle gives 1, the
    // second runs the nested work for 11, and the third finds nothing queued.
    application.runWhenIdle([&] {
        ++idleRuns;
        application.runWhenIdle([&] { idleRuns += 10; });
    });
    application.idle();
    EXPECT_EQ(idleRuns, 1) << "work queued while idle waits for the next idle moment";
    application.idle();
    application.idle();
    EXPECT_EQ(idleRuns, 11);

    bool cancelPressed = false;
    // duringNextMessages defers the action until processMessages is called, standing in for user
    // input handled while messages are pumped.
    application.duringNextMessages([&] { cancelPressed = true; });
    EXPECT_FALSE(cancelPressed);
    application.processMessages();
    EXPECT_TRUE(cancelPressed);
    EXPECT_EQ(application.processMessagesCalls(), 1);

    application.beep();
    application.setTitle("Verdalis");
    application.terminate();
    EXPECT_EQ(application.beeps(), 1);
    EXPECT_EQ(application.title(), "Verdalis");
    EXPECT_TRUE(application.terminated());
}

// One table row: dialogsShown is the expected number of shown messages and batchMessage the
// expected collected text.
struct ReportCase {
    const char* name;
    bool batchRunning;
    bool showMessages;
    size_t dialogsShown;
    const char* batchMessage;
};

TEST(BatchState, ReportShowsOrCollects)
{
    const std::string text = "Cannot Locate LKey;Crop : \n1,2\n in Table";
    // Outside a run the text is shown only when showMessages is set; inside a run it is collected
    // either way, with each bare line feed turned into CR LF.
    const ReportCase cases[] = {
        {"interactive, shown", false, true, 1, ""},
        {"interactive, silenced", false, false, 0, ""},
        {"batch collects", true, true, 0, "Cannot Locate LKey;Crop : \r\n1,2\r\n in Table"},
        {"batch collects even when silenced", true, false, 0, "Cannot Locate LKey;Crop : \r\n1,2\r\n in Table"},
    };
    for (const ReportCase& c : cases) {
        ScriptedDialogs dialogs;
        BatchState batch;
        // The ListRun sets this BatchState's batch-running flag from the row for the rest of the
        // iteration.
        const ui::BatchState::ListRun listRun(batch, c.batchRunning);
        batch.report(dialogs, text, c.showMessages);
        ASSERT_EQ(dialogs.messages().size(), c.dialogsShown) << c.name;
        if (c.dialogsShown > 0) {
            EXPECT_EQ(dialogs.messages()[0].text, text) << c.name;
            EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Error) << c.name;
        }
        EXPECT_EQ(batch.BatchMessage, c.batchMessage) << c.name;
        EXPECT_EQ(batch.BatchMessagePending, c.batchRunning) << c.name;
    }
}

TEST(BatchState, LastMessageWinsAndCollectActsOnlyInBatch)
{
    ScriptedDialogs dialogs;
    BatchState batch;
    // Outside a batch run collect does nothing and leaves no pending message.
    batch.collect("Error in Hydrologic Condition");
    EXPECT_FALSE(batch.BatchMessagePending);
    const ui::BatchState::ListRun listRun(batch);
    // In a run each report or collect replaces BatchMessage, so the last one wins and nothing is
    // shown.
    batch.report(dialogs, "first");
    batch.collect("Error in Hydrologic Condition");
    EXPECT_EQ(batch.BatchMessage, "Error in Hydrologic Condition");
    // The conversion only touches bare line feeds, so "a\r\nb" is stored as it is.
    batch.report(dialogs, "a\r\nb");
    EXPECT_EQ(batch.BatchMessage, "a\r\nb") << "an existing CR LF stays single";
    // clearMessage both empties the text and resets the pending flag.
    batch.clearMessage();
    EXPECT_EQ(batch.BatchMessage, "");
    EXPECT_FALSE(batch.BatchMessagePending);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST(BatchState, ReportAsWrittenKeepsLineBreaksAndTheMessage)
{
    // reportAsWritten stores the text with its line feeds unconverted in both modes, but marks it
    // pending and suppresses the dialog only during a run.
    for (const bool batchRunning : {false, true}) {
        ScriptedDialogs dialogs;
        BatchState batch;
        const ui::BatchState::ListRun listRun(batch, batchRunning);
        batch.reportAsWritten(dialogs, "Number of sources: 2\nNumber of methods: 1");
        EXPECT_EQ(batch.BatchMessage, "Number of sources: 2\nNumber of methods: 1") << batchRunning;
        EXPECT_EQ(batch.BatchMessagePending, batchRunning);
        EXPECT_EQ(dialogs.messages().size(), batchRunning ? 0u : 1u);
    }
}

TEST(BatchDialogs, ShowOutsideARunAndCollectDuringOne)
{
    // Per-case table: call drives the BatchDialogs, then the shown messages and the collected text
    // are compared.
    struct Case {
        const char* name;
        bool batchRunning;
        void (*call)(BatchDialogs&);
        size_t dialogsShown;
        const char* batchMessage;
    };
    // During a run, errors and information are collected (converted, last wins), confirm returns
    // true without consuming an answer, since none is queued and asking would throw ScriptError,
    // and noteOutsideRun is shown outside a run but dropped inside one.
    const Case cases[] = {
        {"error outside a run is shown", false, [](BatchDialogs& d) { d.error("a\nb"); }, 1, ""},
        {"error in a run is collected", true, [](BatchDialogs& d) { d.error("a\nb"); }, 0, "a\r\nb"},
        {"information in a run is collected", true, [](BatchDialogs& d) { d.information("first"); d.showMessage("last"); },
         0, "last"},
        {"a question in a run answers Yes unasked", true,
         [](BatchDialogs& d) { EXPECT_TRUE(d.confirm("Sure?")); }, 0, ""},
        {"a note outside a run is shown", false,
         [](BatchDialogs& d) { d.noteOutsideRun(MessageKind::Information, "dropped BMP"); }, 1, ""},
        {"a note in a run is dropped", true,
         [](BatchDialogs& d) { d.noteOutsideRun(MessageKind::Information, "dropped BMP"); }, 0, ""},
    };
    for (const Case& c : cases) {
        ScriptedDialogs shown;
        BatchState batch;
        const ui::BatchState::ListRun listRun(batch, c.batchRunning);
        BatchDialogs dialogs(shown, batch);
        c.call(dialogs);
        EXPECT_EQ(shown.messages().size(), c.dialogsShown) << c.name;
        EXPECT_EQ(batch.BatchMessage, c.batchMessage) << c.name;
        // A message is pending exactly when a non-empty collected text is expected.
        EXPECT_EQ(batch.BatchMessagePending, *c.batchMessage != '\0') << c.name;
    }
}

TEST(BatchDialogs, PromptsAndFileDialogsAreNeverCollected)
{
    // Even during a run, prompts and file dialogs go straight to the wrapped dialogs and take its
    // queued answers.
    ScriptedDialogs shown;
    shown.answerText("QuillFen").answerFile("/lists/Batch.dbf");
    BatchState batch;
    const ui::BatchState::ListRun listRun(batch);
    BatchDialogs dialogs(shown, batch);
    EXPECT_EQ(dialogs.inputQuery("Record", "Name?", ""), "QuillFen");
    EXPECT_EQ(dialogs.openFile({}), "/lists/Batch.dbf");
    EXPECT_FALSE(batch.BatchMessagePending);
}

TEST(ScriptedProcesses, RecordsStartsAndRunsTheHook)
{
    ScriptedProcesses processes;
    // setRunning fixes what listProcesses reports.
    processes.setRunning({"/opt/Verdalis/Verdalis", "/usr/bin/other"});
    EXPECT_EQ(processes.listProcesses().size(), 2u);
    std::vector<std::string> hooked;
    // The hook is called for each successful start, with the same record that started() keeps.
    processes.setOnStart([&](const ScriptedProcesses::Started& s) { hooked.push_back(s.program); });
    EXPECT_TRUE(processes.startAndWait("/upd/Tables.exe", ""));
    EXPECT_TRUE(processes.start("/upd/SoftwareUpdater.exe", "/upd/package.exe"));
    // A failed start returns false, is not recorded and does not call the hook.
    processes.setStartSucceeds(false);
    EXPECT_FALSE(processes.start("/upd/missing", ""));
    ASSERT_EQ(processes.started().size(), 2u);
    // startAndWait is recorded with waited set, start without.
    EXPECT_TRUE(processes.started()[0].waited);
    EXPECT_FALSE(processes.started()[1].waited);
    EXPECT_EQ(processes.started()[1].parameters, "/upd/package.exe");
    EXPECT_EQ(hooked, (Strings{"/upd/Tables.exe", "/upd/SoftwareUpdater.exe"}));
}

TEST(Clock, ScriptedClockShowsWhatWasSetAndTheSystemClockAValidDate)
{
    using namespace std::chrono;
    ScriptedClock clock;
    // The scripted clock starts at a fixed default date until set.
    EXPECT_EQ(clock.today(), (Date{year{2000}, January, day{1}}));
    clock.set({Date{year{2026}, December, day{10}}, hours{13} + minutes{5}});
    EXPECT_EQ(clock.today(), (Date{year{2026}, December, day{10}}));
    // Time of day is a duration: 13 hours plus 5 minutes equals 785 minutes.
    EXPECT_EQ(clock.now().timeOfDay, minutes{13 * 60 + 5});

    // The real clock is only checked for a valid date and a time below 24 hours.
    const LocalDateTime now = SystemClock().now();
    EXPECT_TRUE(now.date.ok());
    EXPECT_LT(now.timeOfDay, hours{24});
}

TEST(Dialogs, DefaultExtensionOnlyForNamesWithoutOne)
{
    EXPECT_EQ(withDefaultExtension("/a/report", "TXT"), "/a/report.TXT");
    EXPECT_EQ(withDefaultExtension("/a/report.rtf", "TXT"), "/a/report.rtf");
    // A dot in a directory name does not count as an extension, an empty extension changes nothing
    // and an empty name stays empty.
    EXPECT_EQ(withDefaultExtension("/a.dir/report", "TXT"), "/a.dir/report.TXT");
    EXPECT_EQ(withDefaultExtension("/a/report", ""), "/a/report");
    EXPECT_EQ(withDefaultExtension("", "TXT"), "");
}

} // namespace
} // namespace verdalis::ui
