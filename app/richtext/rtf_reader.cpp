// The RTF reader: a single pass over the bytes with an explicit stack of
// group states. Each group starts with a copy of its parent's state (format,
// destination, Unicode fallback count) and the closing brace restores the
// parent's, as RTF groups do.
#include "richtext/rtf_reader.h"

#include "util/text_encoding.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace verdalis::rtf {

namespace {

// looksLikeRtf compares these bytes exactly at offset 0 and with case, so a file with leading
// whitespace or a byte order mark is read as plain text.
constexpr std::string_view rtfSignature = "{\\rtf";
// A longer word is cut to 33 letters, one more than this, so it still differs from every word of
// 32 letters or fewer.
constexpr size_t maxControlWordLength = 32;
// Digits past the tenth are skipped without being counted. Ten digits fit a long long, and the
// result is then clamped to the int range: \fs99999999999 gives 2147483647 before applyFormat caps
// it at 3276.
constexpr size_t maxParameterDigits = 10;
constexpr int defaultUnicodeFallbackCount = 1;
constexpr int maxUnicodeFallbackCount = 16;
constexpr int maxFontHalfPoints = 3276; // the largest size a word processor offers (1638 pt)
constexpr int maxColorComponent = 255;
// More tab stops than a word processor lets a paragraph have are ignored.
constexpr size_t maxTabStops = 64;

constexpr char32_t nonBreakingSpace = 0x00A0;
constexpr char32_t nonBreakingHyphen = 0x2011;
constexpr char32_t highSurrogateFirst = 0xD800;
constexpr char32_t lowSurrogateFirst = 0xDC00;
constexpr char32_t lowSurrogateLast = 0xDFFF;
constexpr int unicodeParameterWrap = 65536; // \u takes signed 16-bit values

// Destinations whose text is not part of the document, skipped with all
// their groups even when they are not marked ignorable with \*.
constexpr std::array<std::string_view, 34> skippedDestinations = {
    "annotation", "atnauthor", "atnid", "author", "bkmkend", "bkmkstart", "buptim", "colorschememapping",
    "comment", "creatim", "datastore", "docvar", "falt", "fldinst", "footer", "footerf",
    "footerl", "footerr", "footnote", "header", "headerf", "headerl", "headerr", "info",
    "latentstyles", "listtable", "listoverridetable", "nonshppict", "object", "pict", "revtbl", "rsidtbl",
    "stylesheet", "themedata",
};

// Words that stand for one character.
struct CharacterWord {
    std::string_view word;
    char32_t character;
};
// \cell maps to a tab, so the cells of a row come out tab-separated in one paragraph, and \row
// then ends it.
constexpr std::array<CharacterWord, 12> characterWords = {{
    {"tab", '\t'},      {"cell", '\t'},       {"line", lineBreak}, {"emdash", 0x2014},
    {"endash", 0x2013}, {"bullet", 0x2022},   {"lquote", 0x2018},  {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", ' '},  {"enspace", ' '},
}};

// Words that end a paragraph: tables, pages and sections become paragraphs.
constexpr std::array<std::string_view, 4> paragraphWords = {"par", "row", "page", "sect"};

// Text collects document text, FontTable and ColorTable fill the reader's tables, and Skip
// discards everything apart from jumping over \bin data.
enum class Destination { Text, FontTable, ColorTable, Skip };

// Each '{' pushes a copy of the current state, so a change made inside a group ends at its '}'.
struct GroupState {
    CharFormat format;
    // -1 means no \f has been seen for this group; flushText then uses defaultFontNumber_.
    int fontNumber = -1;
    Destination destination = Destination::Text;
    int unicodeFallbackCount = defaultUnicodeFallbackCount;
    // openGroup clears this flag in the copied state, so \* marks only the group it appears in.
    bool ignorableDestination = false; // a \* opened this group
    // The paragraph properties in effect (\pard resets them).
    std::vector<int> tabStops;
};

// word points into the reader's data, so it is valid only as long as that data is.
struct ControlWord {
    std::string_view word;
    bool hasParameter = false;
    int parameter = 0;
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returning -1 for a non-hex character lets readControlSymbol reject a broken \' escape.
int hexValue(char c)
{
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

template <size_t N>
bool contains(const std::array<std::string_view, N>& words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The reader keeps only a view of the input, which must outlive read(); readRtf uses one reader
// per call.
class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    Document read()
    {
        // read() checks the signature itself, so non-RTF data is refused here too.
        if (!looksLikeRtf(data_)) {
            throw RtfError("The file is not a rich text (RTF) document.");
        }
        // This base state sits below the document's own group, which the leading '{' opens next,
        // so the document group is at stack size 2.
        stack_.emplace_back();
        // Reading stops at the '}' that closes the document group, so anything after it is
        // ignored; a file cut short ends at its last byte.
        while (pos_ < data_.size() && !finished_) {
            step();
        }
        flushText();
        // No \par ends the final paragraph. It is kept only when it has runs, so a trailing \par
        // leaves no empty paragraph.
        if (!paragraph_.empty()) {
            paragraph_.tabStops = stack_.front().tabStops;
            document_.appendParagraph(std::move(paragraph_));
        }
        return std::move(document_);
    }

private:
    GroupState& state() { return stack_.back(); }

    void step()
    {
        const char c = data_[pos_];
        if (c == '{') {
            ++pos_;
            openGroup();
        } else if (c == '}') {
            ++pos_;
            closeGroup();
        } else if (c == '\\') {
            ++pos_;
            readControl();
        } else {
            ++pos_;
            // Raw line ends in the RTF source only lay out the file; a paragraph ends at \par or
            // at a backslash before a line end.
            if (c != '\r' && c != '\n') {
                addByte(static_cast<uint8_t>(c));
            }
        }
    }

    void openGroup()
    {
        // Pending text is flushed first so it gets the outer group's format, not that of the copy
        // about to change.
        flushText();
        // The outermost group is the document itself, below the reader's base state.
        if (stack_.size() > maxGroupDepth) {
            throw RtfError("The rich text document nests groups deeper than " + std::to_string(maxGroupDepth) +
                           " levels.");
        }
        GroupState inner = state();
        inner.ignorableDestination = false;
        stack_.push_back(std::move(inner));
        fallbackToSkip_ = 0;
    }

    void closeGroup()
    {
        flushText();
        // The last font entry may end at the brace without a ';', so it is committed here.
        if (state().destination == Destination::FontTable) {
            commitFont();
        }
        fallbackToSkip_ = 0;
        // Stack size 2 is the document group. Closing it ends reading and keeps the stack from
        // dropping to the base state.
        if (stack_.size() <= 2) {
            finished_ = true; // the document's own group has closed
            return;
        }
        stack_.pop_back();
    }

    void readControl()
    {
        // A backslash at the very end of the data is dropped.
        if (pos_ >= data_.size()) {
            return;
        }
        if (isLetter(data_[pos_])) {
            const ControlWord word = readControlWord();
            // A whole control word, parameter included, counts as one fallback character and is
            // then ignored.
            if (!consumeFallback()) {
                applyWord(word);
            }
            return;
        }
        readControlSymbol();
    }

    ControlWord readControlWord()
    {
        const size_t start = pos_;
        while (pos_ < data_.size() && isLetter(data_[pos_])) {
            ++pos_;
        }
        ControlWord result;
        result.word = data_.substr(start, std::min(pos_ - start, maxControlWordLength + 1));
        // A '-' with no digits after it is not consumed, so it is read as text.
        const bool negative = pos_ < data_.size() && data_[pos_] == '-';
        const size_t digitsStart = negative ? pos_ + 1 : pos_;
        size_t end = digitsStart;
        long long value = 0;
        while (end < data_.size() && isDigit(data_[end])) {
            if (end - digitsStart < maxParameterDigits) {
                value = value * 10 + (data_[end] - '0');
            }
            ++end;
        }
        if (end > digitsStart) {
            constexpr long long intMax = std::numeric_limits<int>::max();
            result.hasParameter = true;
            result.parameter = static_cast<int>(std::clamp(negative ? -value : value, -intMax, intMax));
            pos_ = end;
        }
        // Only a single space is swallowed; any further spaces are text.
        if (pos_ < data_.size() && data_[pos_] == ' ') {
            ++pos_; // the delimiter belongs to the control word
        }
        return result;
    }

    void readControlSymbol()
    {
        const char symbol = data_[pos_++];
        if (symbol == '\'') {
            const int high = pos_ < data_.size() ? hexValue(data_[pos_]) : -1;
            const int low = pos_ + 1 < data_.size() ? hexValue(data_[pos_ + 1]) : -1;
            // On a broken escape only the quote has been consumed, so the characters that follow
            // are read again as text.
            if (high < 0 || low < 0) {
                return; // a broken escape is left out
            }
            pos_ += 2;
            if (!consumeFallback()) {
                // \'hh bytes are decoded as Windows-1252 and count as one fallback character.
                addCharacter(fromWindows1252(static_cast<uint8_t>(high * 16 + low)));
            }
            return;
        }
        if (consumeFallback()) {
            return;
        }
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            addCharacter(static_cast<unsigned char>(symbol));
            break;
        case '~':
            addCharacter(nonBreakingSpace);
            break;
        case '_':
            addCharacter(nonBreakingHyphen);
            break;
        case '*':
            // Marks the group it opens as a destination to skip when unknown;
            // the document's own group is never skipped.
            if (stack_.size() > 2) {
                state().ignorableDestination = true;
            }
            break;
        case '\r':
        case '\n':
            // A backslash followed by a raw line end acts as \par.
            endParagraph();
            break;
        default:
            break; // optional hyphens, index marks and unknown symbols show nothing
        }
    }

    void applyWord(const ControlWord& w)
    {
        // Inside a skipped group only \bin is acted on, so its binary data is jumped over rather
        // than parsed as braces and controls.
        if (state().destination == Destination::Skip) {
            if (w.word == "bin") {
                skipBinary(w);
            }
            return;
        }
        flushText(); // the text so far keeps the format it was read in
        // A word that names a destination or a format is never looked up as a character word.
        // Inside a \* group, any word other than fonttbl or colortbl reaches applyDestination
        // first and switches the group to Skip.
        if (applyDestination(w.word)) {
            return;
        }
        if (applyFormat(w)) {
            return;
        }
        for (const CharacterWord& entry : characterWords) {
            if (entry.word == w.word) {
                addCharacter(entry.character);
                return;
            }
        }
        if (contains(paragraphWords, w.word)) {
            endParagraph();
        } else if (w.word == "u" && w.hasParameter) {
            addUnicode(w.parameter);
        } else if (w.word == "uc" && w.hasParameter) {
            // The fallback count belongs to the group, so '}' restores the outer value.
            state().unicodeFallbackCount = std::clamp(w.parameter, 0, maxUnicodeFallbackCount);
        } else if (w.word == "deff" && w.hasParameter) {
            defaultFontNumber_ = w.parameter;
        } else if (w.word == "f" && w.hasParameter) {
            setFont(w.parameter);
        } else if (w.word == "red" || w.word == "green" || w.word == "blue") {
            setColorComponent(w);
        } else if (w.word == "bin") {
            skipBinary(w);
        } else if (w.word == "pard") {
            // \pard clears only the current group's tab stops; a later \par takes the stops of
            // whatever group it is in.
            state().tabStops.clear();
        } else if (w.word == "tx" && w.hasParameter && w.parameter >= 0) {
            addTabStop(w.parameter);
        }
    }

    void addTabStop(int twips)
    {
        std::vector<int>& stops = state().tabStops;
        if (stops.size() >= maxTabStops) {
            return;
        }
        // upper_bound keeps the list ascending and places a repeated stop after its equal. For
        // example, stops {720, 2880} and \tx1440 give {720, 1440, 2880}.
        stops.insert(std::upper_bound(stops.begin(), stops.end(), twips), twips);
    }

    // Switches the group to a destination; false when the word names none.
    bool applyDestination(std::string_view word)
    {
        Destination destination;
        if (word == "fonttbl") {
            destination = Destination::FontTable;
        } else if (word == "colortbl") {
            destination = Destination::ColorTable;
            // Starting each table with zero components keeps an unfinished entry from an earlier
            // table out of it.
            colorPending_ = {};
        } else if (contains(skippedDestinations, word) || state().ignorableDestination) {
            destination = Destination::Skip;
        } else {
            return false;
        }
        state().destination = destination;
        return true;
    }

    bool applyFormat(const ControlWord& w)
    {
        // A word without a parameter, or with a non-zero one, turns the style on: \b and \b1 set
        // bold, and \b0 clears it.
        const bool on = !w.hasParameter || w.parameter != 0;
        CharFormat& format = state().format;
        if (w.word == "b") {
            format.style.bold = on;
        } else if (w.word == "i") {
            format.style.italic = on;
        } else if (w.word == "ulnone") {
            format.style.underline = false;
        } else if (w.word.starts_with("ul") && w.word != "ulc") {
            format.style.underline = on; // \ul and its dotted, double and word variants
        } else if (w.word == "plain") {
            // \plain resets the format and the font, but not the tab stops or the destination.
            format = CharFormat{};
            state().fontNumber = defaultFontNumber_;
        } else if (w.word == "fs") {
            // A missing, zero or negative size gives the default 24 (12 pt), and larger sizes stop
            // at 3276.
            format.fontHalfPoints =
                w.hasParameter && w.parameter > 0 ? std::min(w.parameter, maxFontHalfPoints) : defaultFontHalfPoints;
        } else if (w.word == "cf") {
            // A missing, zero or negative index reads entry 0, and an index past the table gives
            // black; \cf before any \colortbl entry always gives black.
            const size_t index = w.hasParameter && w.parameter > 0 ? static_cast<size_t>(w.parameter) : 0;
            format.color = index < colors_.size() ? colors_[index] : colors::black;
        } else {
            return false;
        }
        return true;
    }

    void setFont(int number)
    {
        // In the font table \fN starts a new entry: the previous entry is committed, and N waits
        // for its name.
        if (state().destination == Destination::FontTable) {
            commitFont();
            fontNumberPending_ = number;
        } else {
            state().fontNumber = number;
        }
    }

    void setColorComponent(const ControlWord& w)
    {
        if (state().destination != Destination::ColorTable) {
            return;
        }
        // Components are clamped to 0..255, and a word without a parameter sets 0.
        const auto value = static_cast<uint8_t>(std::clamp(w.hasParameter ? w.parameter : 0, 0, maxColorComponent));
        if (w.word == "red") {
            colorPending_.red = value;
        } else if (w.word == "green") {
            colorPending_.green = value;
        } else {
            colorPending_.blue = value;
        }
    }

    void skipBinary(const ControlWord& w)
    {
        const size_t length = w.hasParameter && w.parameter > 0 ? static_cast<size_t>(w.parameter) : 0;
        // The length is capped at the bytes that remain, so an oversized \bin stops at the end of
        // the data.
        pos_ += std::min(length, data_.size() - pos_);
    }

    // Within the fallback of a \u character, the next character or control
    // counts against the fallback and is dropped.
    bool consumeFallback()
    {
        if (fallbackToSkip_ == 0) {
            return false;
        }
        --fallbackToSkip_;
        return true;
    }

    void addUnicode(int parameter)
    {
        const auto unit = static_cast<char32_t>(parameter < 0 ? parameter + unicodeParameterWrap : parameter);
        fallbackToSkip_ = state().unicodeFallbackCount;
        if (unit >= highSurrogateFirst && unit < lowSurrogateFirst) {
            highSurrogate_ = unit;
            return;
        }
        if (unit >= lowSurrogateFirst && unit <= lowSurrogateLast) {
            if (highSurrogate_ != 0) {
                const char32_t high = highSurrogate_;
                highSurrogate_ = 0;
                addCharacter(0x10000 + ((high - highSurrogateFirst) << 10) + (unit - lowSurrogateFirst));
            } else {
                // A low surrogate with no high one before it becomes the replacement character.
                addCharacter(replacementCharacter);
            }
            return;
        }
        addCharacter(unit);
    }

    void addByte(uint8_t byte)
    {
        if (consumeFallback()) {
            return;
        }
        // Control bytes other than tab are dropped, and bytes from 0x80 up go through
        // Windows-1252.
        if (byte == '\t' || byte >= ' ') {
            addCharacter(fromWindows1252(byte));
        }
    }

    void addCharacter(char32_t character)
    {
        if (character < ' ' && character != '\t' && character != static_cast<char32_t>(lineBreak)) {
            return; // control characters have no place in a document
        }
        // Any character that follows a held high surrogate, other than its low half, first emits a
        // replacement character for it; addUnicode clears the held value before adding a completed
        // pair.
        if (highSurrogate_ != 0) {
            highSurrogate_ = 0;
            appendUtf8(pendingText_, replacementCharacter); // a high surrogate without its pair
        }
        switch (state().destination) {
        case Destination::Text:
            appendUtf8(pendingText_, character);
            break;
        case Destination::FontTable:
            // In the font table, the text between \fN and ';' is the font name.
            if (character == ';') {
                commitFont();
            } else {
                appendUtf8(fontName_, character);
            }
            break;
        case Destination::ColorTable:
            // Each ';' closes an entry, so an entry with no components, such as a leading ';',
            // becomes black.
            if (character == ';') {
                colors_.push_back(colorPending_);
                colorPending_ = {};
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void commitFont()
    {
        // An entry with no number or no name is discarded, and a repeated number replaces the
        // earlier name.
        if (fontNumberPending_ >= 0 && !fontName_.empty()) {
            fonts_[fontNumberPending_] = fontName_;
            // The font named by \deff becomes the document's default font, but only if \deff came
            // before this entry.
            if (fontNumberPending_ == defaultFontNumber_) {
                document_.defaultFontName = fontName_;
            }
        }
        fontNumberPending_ = -1;
        fontName_.clear();
    }

    // Text gathers between controls and joins the paragraph in the format
    // that was in effect while it was read.
    void flushText()
    {
        if (pendingText_.empty()) {
            return;
        }
        // The format is read at flush time, which is why every format change and every brace
        // flushes first.
        CharFormat format = state().format;
        const auto font = fonts_.find(state().fontNumber < 0 ? defaultFontNumber_ : state().fontNumber);
        // fontName stays empty when the font is the document's default, so such runs can merge
        // with runs that name no font.
        if (font != fonts_.end() && font->second != document_.defaultFontName) {
            format.fontName = font->second;
        }
        paragraph_.append(pendingText_, format);
        pendingText_.clear();
    }

    void endParagraph()
    {
        // \par inside the font table, the colour table or a skipped group ends no paragraph.
        if (state().destination != Destination::Text) {
            return;
        }
        flushText();
        // The paragraph takes the tab stops of the group in which \par appears.
        paragraph_.tabStops = state().tabStops;
        document_.appendParagraph(std::move(paragraph_));
        paragraph_ = Paragraph{};
    }

    std::string_view data_;
    size_t pos_ = 0;
    bool finished_ = false;
    std::vector<GroupState> stack_;
    Document document_;
    Paragraph paragraph_;
    std::string pendingText_;
    // The count of fallback characters still to skip belongs to the reader, not the group, and
    // every brace resets it.
    int fallbackToSkip_ = 0;
    // 0 means no high surrogate is held.
    char32_t highSurrogate_ = 0;
    // Stays 0 until \deff sets it.
    int defaultFontNumber_ = 0;
    // Maps font numbers to names from the font table; a \fN outside the table is looked up here
    // when text is flushed.
    std::map<int, std::string> fonts_;
    int fontNumberPending_ = -1;
    std::string fontName_;
    // The colour table in order, indexed by \cfN.
    std::vector<Color> colors_;
    Color colorPending_;
};

} // namespace

bool looksLikeRtf(std::string_view data)
{
    return data.starts_with(rtfSignature);
}

Document readRtf(std::string_view data)
{
    return Reader(data).read();
}

} // namespace verdalis::rtf
