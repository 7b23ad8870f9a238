/*
 * Draws the syntax help page (functions, operators, constants and examples) onto a fixed-size
 * image and, through the same layout code, produces its plain-text reading. PageWriter keeps a
 * running vertical position y_: each step draws at y_ and then advances it, so the order of calls
 * is the order on the page. When a line list is given, each step also appends its text to that
 * list. WritePage is the single script that both DrawHelpPage and HelpPageText run, so the picture
 * and the text cannot drift apart. HelpPageFunctionNames derives its names from the same typed
 * strings the function rows show.
 */
#include "dialogs/help_page.h"

#include <QPainter>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <string_view>

namespace qv {

namespace {

// Sizes are in image pixels, and kHelpPageWidth sets the right edge of every line and rule.
constexpr int kMargin = 10;
constexpr int kColumnSplit = 120;  // left edge of a table's second column
constexpr QRgb kInk = 0xFF000000;
constexpr QRgb kRuleInk = 0xFFA0A0A0;
constexpr QRgb kShade = 0xFFE8EEF8;
// If this family is not installed, Qt substitutes another font, which changes the widths Row
// measures.
const char* const kFamily = "Liberation Sans";

// A piece of a formula: plain, raised (exponent, root index) or lowered (log base).
enum class Place { Plain, Raised, Lowered };
// `text` is UTF-8 and is decoded with fromUtf8 both when drawn and when spoken.
struct Run {
    const char* text;
    Place place = Place::Plain;
};

QFont PageFont(int pixels, bool bold = false) {
    QFont font(QString::fromLatin1(kFamily));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Lays the page out from top to bottom.
class PageWriter {
public:
    // Also writes the page as lines of plain text into `text`, when one is given.
    explicit PageWriter(QPainter& p, QStringList* text = nullptr) : p_(p), text_(text) {}

    // Shades a 30-pixel band, centres the title in it, and leaves 6 pixels below.
    void Title(const QString& text) {
        Say(text);
        p_.fillRect(0, y_, kHelpPageWidth, 30, QColor::fromRgb(kShade));
        Write(text, PageFont(16, true), 30, Qt::AlignVCenter | Qt::AlignHCenter);
        y_ += 6;
    }
    // The empty line said first gives the text reading a blank line before each heading.
    void Heading(const QString& text) {
        Say(QString());
        Say(text);
        y_ += 14;
        Write(text, PageFont(14, true), 20, Qt::AlignVCenter);
        Rule();
    }
    void Paragraph(const QString& text) {
        Say(text);
        p_.setFont(PageFont(12));
        // drawText reports in `used` the height the wrapped text actually took, and only that
        // height advances y_, so a short paragraph leaves no empty band.
        const QRect box(kMargin, y_, kHelpPageWidth - 2 * kMargin, 400);
        QRect used;
        p_.setPen(QColor::fromRgb(kInk));
        p_.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text, &used);
        y_ += used.height() + 6;
    }
    void ColumnTitles(const QString& left, const QString& right) {
        Say(left + QStringLiteral(": ") + right);
        p_.setFont(PageFont(11, true));
        p_.setPen(QColor::fromRgb(kInk));
        p_.drawText(QRect(kMargin, y_, kColumnSplit, 16), Qt::AlignVCenter, left);
        p_.drawText(QRect(kColumnSplit, y_, kHelpPageWidth - kColumnSplit, 16), Qt::AlignVCenter, right);
        y_ += 16;
        Rule();
    }
    // One table row: the mathematical form on the left, what to type on the right. A formula
    // with raised or lowered pieces is read out as `spoken`.
    void Row(std::initializer_list<Run> formula, const QString& typed, int split = kColumnSplit,
             const char* spoken = nullptr) {
        SayRow(formula, typed, spoken);
        constexpr int kRowHeight = 22;
        // The baseline sits 15 pixels below the top of a 22-pixel row. Raised pieces move 6 pixels
        // up and lowered pieces 4 pixels down, in a 9-pixel font against 13 pixels for plain text.
        const int baseline = y_ + 15;
        int x = kMargin + 6;
        for (const Run& run : formula) {
            const bool small = run.place != Place::Plain;
            const QFont font = PageFont(small ? 9 : 13);
            p_.setFont(font);
            p_.setPen(QColor::fromRgb(kInk));
            const int shift = run.place == Place::Raised ? -6 : run.place == Place::Lowered ? 4 : 0;
            const QString text = QString::fromUtf8(run.text);
            p_.drawText(x, baseline + shift, text);
            // x advances by each run's width measured in its own font, so pieces sit side by side:
            // "log", then a small lowered "10", then " x".
            x += QFontMetrics(font).horizontalAdvance(text);
        }
        QFont mono = PageFont(12);
        mono.setFamily(QStringLiteral("Liberation Mono"));
        p_.setFont(mono);
        // The typed text starts at the fixed `split`, regardless of how wide the formula is.
        p_.drawText(split, baseline, typed);
        y_ += kRowHeight;
    }
    void Rule() {
        p_.setPen(QColor::fromRgb(kRuleInk));
        // The line is drawn one pixel below y_ and the rule takes 4 pixels in all.
        p_.drawLine(kMargin, y_ + 1, kHelpPageWidth - kMargin, y_ + 1);
        y_ += 4;
    }
    void Gap(int pixels) { y_ += pixels; }

private:
    // Does nothing for the drawn page, where text_ is null.
    void Say(const QString& line) {
        if (text_ != nullptr) text_->append(line);
    }
    void SayRow(std::initializer_list<Run> formula, const QString& typed, const char* spoken) {
        // `spoken` replaces the runs' joined text; without it the runs are joined as drawn, so the
        // first row reads "sin x: sin(x)". An empty formula, as in the example rows, says only the
        // typed text.
        QString said = spoken != nullptr ? QString::fromUtf8(spoken) : QString();
        if (spoken == nullptr) {
            for (const Run& run : formula) said += QString::fromUtf8(run.text);
        }
        Say(said.isEmpty() ? typed : said + QStringLiteral(": ") + typed);
    }

    void Write(const QString& text, const QFont& font, int height, Qt::Alignment align) {
        p_.setFont(font);
        p_.setPen(QColor::fromRgb(kInk));
        p_.drawText(QRect(kMargin, y_, kHelpPageWidth - 2 * kMargin, height), align, text);
        y_ += height;
    }

    QPainter& p_;
    QStringList* text_;
    int y_ = 0;
};

// What each function row tells the user to type, in the order of the rows below.
constexpr std::array<std::string_view, 13> kFunctionRowsTyped = {
    "sin(x)",    "cos(x)", "tan(x)", "arcsin(x)", "arccos(x)", "arctan(x)", "log(x)",
    "logn(n,x)", "ln(x)",  "sqr(x)", "root(n,x)", "int(x)",    "abs(x)",
};

void WriteFunctions(PageWriter& w) {
    w.Heading(QStringLiteral("Functions"));
    w.ColumnTitles(QStringLiteral("In mathematics"), QStringLiteral("Type"));
    std::size_t row = 0;
    // Each call takes the next entry, so the rows below must stay in the order of
    // kFunctionRowsTyped; a fourteenth row would make at() throw std::out_of_range.
    const auto typed = [&row] { return QString::fromLatin1(kFunctionRowsTyped.at(row++)); };
    // One row a line, as the page shows them.
    // clang-format off
    w.Row({{"sin x"}}, typed());
    w.Row({{"cos x"}}, typed());
    w.Row({{"tan x"}}, typed());
    w.Row({{"sin"}, {"\xE2\x88\x92" "1", Place::Raised}, {" x"}}, typed(), kColumnSplit, "inverse sine of x");
    w.Row({{"cos"}, {"\xE2\x88\x92" "1", Place::Raised}, {" x"}}, typed(), kColumnSplit, "inverse cosine of x");
    w.Row({{"tan"}, {"\xE2\x88\x92" "1", Place::Raised}, {" x"}}, typed(), kColumnSplit, "inverse tangent of x");
    w.Row({{"log"}, {"10", Place::Lowered}, {" x"}}, typed(), kColumnSplit, "logarithm to base 10 of x");
    w.Row({{"log"}, {"n", Place::Lowered}, {" x"}}, typed(), kColumnSplit, "logarithm to base n of x");
    w.Row({{"ln x"}}, typed());
    w.Row({{"\xE2\x88\x9A" "x"}}, typed(), kColumnSplit, "square root of x");
    w.Row({{"n", Place::Raised}, {"\xE2\x88\x9A" "x"}}, typed(), kColumnSplit, "n-th root of x");
    w.Row({{"floor of x"}}, typed());
    w.Row({{"|x|"}}, typed());
    // clang-format on
}

void WriteOperators(PageWriter& w) {
    w.Heading(QStringLiteral("Operators"));
    w.ColumnTitles(QStringLiteral("Operation"), QStringLiteral("Type"));
    w.Row({{"addition"}}, QStringLiteral("+"));
    w.Row({{"subtraction"}}, QStringLiteral("-"));
    w.Row({{"multiplication"}}, QStringLiteral("*"));
    w.Row({{"division"}}, QStringLiteral("/"));
    w.Row({{"integer division"}}, QStringLiteral("\\"));
    w.Row({{"modulus"}}, QStringLiteral("%"));
    w.Row({{"power"}}, QStringLiteral("^"));
}

void WriteConstants(PageWriter& w) {
    w.Heading(QStringLiteral("Constants"));
    // The constants table has no column titles, and its typed text starts much closer to the
    // symbol.
    constexpr int kNarrowSplit = 40;
    w.Row({{"\xCF\x80"}}, QStringLiteral("pi = 3.14159265358979"), kNarrowSplit, "pi");
    w.Row({{"e"}}, QStringLiteral("e  = 2.71828182845905"), kNarrowSplit);
}

void WriteExamples(PageWriter& w) {
    w.Heading(QStringLiteral("Examples"));
    w.Paragraph(QStringLiteral("Powers of ten are written with a capital E: 1E8 is 1 \u00D7 10 to the 8th. "
                               "A lower-case e is the constant, so 1e8 is read as 1*e*8."));
    w.Paragraph(QStringLiteral("Products need no star. 2\u03C0\u00B7sin(x) may be typed in any of these ways:"));
    w.Row({{""}}, QStringLiteral("2*pi*sin(x)"));
    w.Row({{""}}, QStringLiteral("(2)(pi)sin(x)"));
    w.Row({{""}}, QStringLiteral("pi(2sin(x))"));
}

}  // namespace

// Cuts each typed form at its first '(', so "logn(n,x)" gives "logn". If an entry had no '(', find
// would return npos and substr would keep the whole string.
std::vector<std::string> HelpPageFunctionNames() {
    std::vector<std::string> names;
    names.reserve(kFunctionRowsTyped.size());
    for (std::string_view typed : kFunctionRowsTyped) names.emplace_back(typed.substr(0, typed.find('(')));
    return names;
}

namespace {

// The call order is the page order, since each writer step advances y_.
void WritePage(PageWriter& w) {
    w.Title(QStringLiteral("Type expressions anywhere"));
    w.Paragraph(QStringLiteral("Nearly every box that takes a number takes an expression too: the window limits, "
                               "the grid units, the domains and the positions typed at the prompt. Each is "
                               "evaluated when it is used."));
    WriteFunctions(w);
    WriteOperators(w);
    WriteConstants(w);
    WriteExamples(w);
}

}  // namespace

// A new QImage holds uninitialised pixels, so it is filled before anything is drawn; anything laid
// out past kHelpPageHeight falls outside the image.
QImage DrawHelpPage() {
    QImage page(kHelpPageWidth, kHelpPageHeight, QImage::Format_RGB32);
    page.fill(0xFFFFFFFFu);
    QPainter painter(&page);
    PageWriter w(painter);
    WritePage(w);
    return page;
}

// The same writer, so that the text says what the picture shows; the picture it draws on the
// way is thrown away.
QString HelpPageText() {
    // The scratch image is never filled, since only the collected lines are kept.
    QImage scratch(kHelpPageWidth, kHelpPageHeight, QImage::Format_RGB32);
    QPainter painter(&scratch);
    QStringList lines;
    PageWriter w(painter, &lines);
    WritePage(w);
    // Lines are joined with '\n' and there is no trailing newline.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace qv
