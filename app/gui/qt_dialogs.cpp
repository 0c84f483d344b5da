/*
 * Implements the dialog service with Qt widgets, each parented to whatever window parent() answers
 * at the moment it opens. Message boxes map the program's kinds and button sets to Qt icons and
 * buttons, then map the pressed button back. File dialogs translate "description|patterns" filters
 * into Qt's form. Printing goes through a preview that lays the printout out afresh at each
 * repaint; with no printer installed it saves a PDF instead, and a failure ends in an error naming
 * its cause.
 */
#include "gui/qt_dialogs.h"

#include "gui/paged_text.h"
#include "gui/qt_text.h"
#include "gui/qt_pdf_writer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QCompleter>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>

namespace verdalis::gui {

namespace {

using ui::Answer;
using ui::MessageButtons;
using ui::MessageKind;

struct KindLook {
    QMessageBox::Icon icon;
    const char* title; // empty: the application's title
};

KindLook lookOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error: return {QMessageBox::Critical, "Error"};
    case MessageKind::Warning: return {QMessageBox::Warning, "Warning"};
    case MessageKind::Information: return {QMessageBox::Information, "Information"};
    case MessageKind::Confirmation: return {QMessageBox::Question, "Confirm"};
    case MessageKind::Plain: break;
    }
    // Plain, and any value outside the switch, gets no icon and an empty title, which message()
    // replaces with the application's name.
    return {QMessageBox::NoIcon, ""};
}

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

Answer answerOf(int pressed, MessageButtons buttons)
{
    switch (pressed) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default: break;
    }
    // Closed without a button: the answer that declines.
    return buttons == MessageButtons::YesNo ? Answer::No : buttons == MessageButtons::OkCancel ? Answer::Cancel
                                                                                                : Answer::Ok;
}

// Qt's file dialogs answer an empty path when cancelled, which becomes no value.
std::optional<std::string> chosen(const QString& path)
{
    return path.isEmpty() ? std::nullopt : std::optional(fromQt(path));
}

// The extension of a name filter's first pattern ("PDF (*.pdf *.PDF)" gives
// "pdf"); empty for "*.*" and when there is no filter.
QString extensionOfFilter(const QString& filter)
{
    // Only the first "*.word" counts: "Images (*.png *.jpg)" gives "png"; '*' is not a word
    // character, so "*.*" gives nothing.
    const QRegularExpressionMatch match = QRegularExpression(R"(\*\.(\w+))").match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The PDF file first offered when no printer can take a document.
QString pdfPathFor(std::string_view jobName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the temporary folder when no documents folder is reported or it does not
    // exist.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::tempPath();
    }
    QString name = toQt(jobName).trimmed();
    // Each separator or wildcard character becomes '_', so the name stays a single file in that
    // folder: "Plan A/B" gives "Plan A_B". A name blank after trimming becomes the program's name.
    name.replace(QRegularExpression(R"([\\/:*?"<>|])"), "_");
    if (name.isEmpty()) {
        name = "Verdalis";
    }
    return QDir(folder).filePath(name + ".pdf");
}

} // namespace

QString qtNameFilter(std::string_view filter)
{
    // Parts pair as description and patterns, and a trailing part without a partner is dropped.
    // "Images|*.png;*.jpg" gives "Images (*.png *.jpg)", because Qt separates patterns with
    // spaces; a description that already holds '(' is kept as written, and the entries are joined
    // with ";;".
    const QStringList parts = toQt(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString description = parts[i];
        if (!description.contains('(')) {
            description += " (" + patterns + ")";
        }
        filters << description;
    }
    return filters.join(";;");
}

Answer QtDialogs::message(MessageKind kind, std::string_view text, MessageButtons buttons)
{
    const KindLook look = lookOf(kind);
    // The kind's own word, or else the application's name, which QtApplication::setTitle sets.
    const QString title = *look.title != '\0' ? QString(look.title) : QApplication::applicationName();
    QMessageBox box(look.icon, title, toQt(text), buttonsOf(buttons), parent());
    return answerOf(box.exec(), buttons);
}

std::optional<std::string> QtDialogs::textQuery(std::string_view caption, std::string_view prompt,
                                                std::string_view defaultValue, bool masked)
{
    // getText sets ok only on accept, so a cancelled prompt gives no value even with text typed.
    bool ok = false;
    const QString text = QInputDialog::getText(parent(), toQt(caption), toQt(prompt),
                                               masked ? QLineEdit::Password : QLineEdit::Normal, toQt(defaultValue),
                                               &ok);
    return ok ? std::optional(fromQt(text)) : std::nullopt;
}

std::optional<std::string> QtDialogs::inputQuery(std::string_view caption, std::string_view prompt,
                                                 std::string_view defaultValue)
{
    return textQuery(caption, prompt, defaultValue, false);
}

std::optional<std::string> QtDialogs::inputQueryWithSuggestions(std::string_view caption, std::string_view prompt,
                                                                const std::vector<std::string>& suggestions)
{
    QInputDialog dialog(parent());
    dialog.setWindowTitle(toQt(caption));
    dialog.setLabelText(toQt(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    QStringList names;
    for (const std::string& suggestion : suggestions) {
        names << toQt(suggestion);
    }
    // Parented to the dialog, so it is deleted along with it; matching ignores case, offering
    // "Alpha" for "al".
    auto* completer = new QCompleter(names, &dialog);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // The dialog makes its line edit with its input mode.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setCompleter(completer);
    }
    // Cancel or the close box gives no value; an accepted empty field gives an empty string.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return fromQt(dialog.textValue());
}

std::optional<std::string> QtDialogs::passwordQuery(std::string_view caption, std::string_view prompt)
{
    return textQuery(caption, prompt, {}, true);
}

std::optional<std::string> QtDialogs::openFile(const ui::FileDialogRequest& request)
{
    // The dialog opens on the suggested name in the initial folder; QDir::filePath returns the
    // name unchanged when it is already absolute.
    const QString start = QDir(toQt(request.initialDir)).filePath(toQt(request.fileName));
    return chosen(QFileDialog::getOpenFileName(parent(), toQt(request.title), start, qtNameFilter(request.filter)));
}

std::optional<std::string> QtDialogs::saveFile(const ui::FileDialogRequest& request)
{
    const QString start = QDir(toQt(request.initialDir)).filePath(toQt(request.fileName));
    QString selectedFilter;
    auto path = chosen(QFileDialog::getSaveFileName(parent(), toQt(request.title), start,
                                                    qtNameFilter(request.filter), &selectedFilter));
    if (path) {
        // The extension of the file type chosen in the dialog; a type without one, such as "*.*",
        // falls back to the request's default extension.
        const QString chosenExtension = extensionOfFilter(selectedFilter);
        path = ui::withDefaultExtension(std::move(*path), chosenExtension.isEmpty() ? request.defaultExt
                                                                                    : fromQt(chosenExtension));
    }
    return path;
}

void QtDialogs::print(const ui::Printout& printout, std::string_view jobName)
{
    // With no installed printer, the document goes to a PDF file the user names instead.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printToPdf(printout, jobName);
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter());
    printer.setDocName(toQt(jobName));
    QPrintPreviewDialog preview(&printer, parent());
    preview.setWindowTitle("Print Preview - " + toQt(jobName).trimmed());
    // paintRequested can fire more than once, for the preview and again for printing, so painted
    // holds the latest painting's result.
    bool painted = true;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* device) {
        // A fresh document each time, because layOutPrintout fills it and sets the device's
        // orientation to suit it.
        QTextDocument text;
        layOutPrintout(text, printout, *device);
        painted = paintPages(text, *device);
    });
    preview.exec();
    // Either a painting that could not begin or the printer's error state is reported, naming the
    // printer.
    if (!painted || printer.printerState() == QPrinter::Error) {
        error("The document could not be printed on " + fromQt(printer.printerName())
              + ": the printer reported an error.");
    }
}

void QtDialogs::printToPdf(const ui::Printout& printout, std::string_view jobName)
{
    QString path = QFileDialog::getSaveFileName(parent(), "No printer is installed: save the document as PDF",
                                                pdfPathFor(jobName), "PDF document (*.pdf)");
    // An empty path means the user cancelled; nothing is written or reported.
    if (path.isEmpty()) {
        return;
    }
    // A name without a suffix gets ".pdf": "report" becomes "report.pdf", while "report.txt" stays
    // as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += ".pdf";
    }
    // writePrintoutPdf answers an empty string on success, otherwise the reason, which ends the
    // message.
    if (const QString problem = writePrintoutPdf(printout, path); !problem.isEmpty()) {
        error("The document could not be saved as " + fromQt(QDir::toNativeSeparators(path)) + ": "
              + fromQt(problem));
    }
}

} // namespace verdalis::gui
