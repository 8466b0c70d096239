#pragma once
// The program's one printer: a document printed line by line at a current
// position, everything in twips (1/1440 inch) from the top left of the
// page's printable area.
//
//   Printer &p = Printer::instance();
//   p.trackDefault();
//   p.setFontName("Arial"); p.setFontSize(10);
//   p.print({Printer::tab(5), title, Printer::tab(55), author}, Printer::KeepLine);
//   p.print();                     // ends the line (or prints an empty one)
//   p.newPage();
//   p.endDoc();                    // sends the pages to the printer
//
// Pages are kept until the document ends, so abandoning a document
// (killDoc) discards every page of it, and a document can be printed
// twice to learn its page count first. A line that would start below the
// bottom of the page starts a new page by itself, and a text that would
// run past the right edge goes on in lines below it, from where it
// started. A column is the width of an average character of the current
// font; column 1 is the left edge.
//
// Documents go to the destination chosen last in the set-up dialog (a
// printer of the system or a PDF file) for as long as the program runs,
// else to the system's default printer. A document that cannot go out
// throws std::runtime_error with a text that tells the operator why.
// Tests send documents to PDF files of their own (redirectToPdf).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QPrinter;
class QTextDocument;
class QWidget;

class Printer
{
public:
    static Printer &instance();

    // One item of a print: a text, a number or a column tab.
    struct Item
    {
        enum Kind { Text, Tab } kind = Text;
        QString text;
        int column = 0;
        Item(const QString &t) : text(t) {}
        Item(const char *t) : text(QString::fromUtf8(t)) {}
        Item(Kind k, int c) : kind(k), column(c) {}
    };
    static Item tab(int column) { return Item(Item::Tab, column); }
    // A number as printed: a blank where a minus sign would stand, the
    // digits, and one blank after them.
    static QString number(double value);

    enum LineEnd { EndLine, KeepLine };

    // Where documents go: a printer of the system by its name, or a PDF
    // file (each document replaces it). Both empty: the system's default
    // printer.
    struct Destination
    {
        QString printer;
        QString pdfFile;
    };

    // Follow the default printer (the destination chosen last in the
    // set-up dialog, else the system's printer): takes effect from the
    // next document.
    void trackDefault();

    // Font and colour of the text printed next.
    void setFontName(const QString &name);
    QString fontName() const { return m_fontName; }
    void setFontSize(double points);
    double fontSize() const { return m_fontSize; }
    void setBold(bool on) { m_bold = on; }
    bool bold() const { return m_bold; }
    void setUnderline(bool on) { m_underline = on; }
    bool underline() const { return m_underline; }
    void setForeColor(const QColor &c) { m_foreColor = c; }
    QColor foreColor() const { return m_foreColor; }

    // 1 portrait, 2 landscape. Takes effect from the next page.
    int orientation() const;
    void setOrientation(int orientation);
    int copies() const { return m_copies; }
    void setCopies(int copies);

    // The printable area of a page, in twips.
    double pageWidth() const;
    double pageHeight() const;

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    // Width and height of a text (of a line) in the current font, twips.
    double textWidth(const QString &text) const;
    double textHeight() const;
    double columnWidth() const;

    // 1 on the first page of a document, 1 more after each new page.
    int page() const { return m_page; }

    // Prints the items from the current position; the last one ends the
    // line or leaves the position right after it. No items: ends the line
    // (an empty line when the position was at the line's start).
    void print(std::initializer_list<Item> items = {}, LineEnd end = EndLine);
    void print(const QVector<Item> &items, LineEnd end = EndLine);

    void newPage();
    // Sends the document to the printer (copies times) and starts anew.
    // Throws std::runtime_error when the printer cannot be opened.
    void endDoc();
    // Discards the document printed since the last end.
    void killDoc();
    // Prints the image of a window as it shows on the screen, at the top
    // left of a page of its own, as a document of its own. Throws as
    // endDoc does.
    void printWindow(QWidget *window);
    // Prints a rich-text document laid out as a text box shows it: lines
    // `lineWidth` document pixels wide on a page whose printable width is
    // `pageWidth` document pixels, so lines break where the box breaks
    // them. Each of the `jobs` copies is a print job of its own; a PDF
    // file takes them all, one after the other. Throws as endDoc does.
    void printRichText(const QTextDocument &document, double lineWidth, double pageWidth, int jobs = 1);

    // The set-up dialog: the operator's choice (a printer, or printing to
    // a PDF file, whose name is asked for) is the destination from now
    // on. False on Cancel.
    bool setUpDialog(QWidget *parent);
    // Tests replace the dialog: returns the choice (an empty one: the
    // system's default printer), nothing for Cancel.
    static inline std::function<std::optional<Destination>()> chooseInSetUp;
    // The system's default printer, empty when it has none (tests replace
    // it, so that no test prints on a printer of the machine).
    static std::function<QString()> systemDefaultPrinter;
    Destination destination() const { return m_destination; }
    QString chosenPrinter() const { return m_destination.printer; }

    // Test hook: every document ended from now on is written to
    // folder/print<n>.pdf (n = 1, 2, ...), an empty folder goes back to
    // the printer. The paper is A4.
    void redirectToPdf(const QString &folder);
    QString lastOutputFile() const { return m_lastOutput; }
    int documentsEnded() const { return m_documents; }

    ~Printer();

private:
    Printer();
    struct Op
    {
        enum Kind { TextOp, ImageOp } kind = TextOp;
        double x = 0, y = 0; // twips
        QString text;
        QString fontName;
        double fontSize = 10;
        bool bold = false, underline = false;
        QColor colour;
        QImage image;
        double width = 0, height = 0; // twips, images
    };
    struct Page
    {
        QVector<Op> ops;
        int orientation = 1;
    };
    QFont currentFont() const;
    QFont fontOf(const QString &name, double size, bool bold, bool underline) const;
    void ensurePage();
    void lineFeed();
    // Prints a text item at the current position, going on below in its
    // own column where it would run past the right edge.
    void printText(const QString &text);
    void placeText(const QString &text);
    void checkBottom();
    void resetDocument();
    void configure(QPrinter &printer, int orientation) const;
    // A printer ready for a document: its output set, or the reason why
    // not thrown.
    void prepareOutput(QPrinter &printer, int orientation);
    [[noreturn]] void failToOpen(const QPrinter &printer) const;

    std::unique_ptr<QPrinter> m_metrics; // measures text and page sizes
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_bold = false;
    bool m_underline = false;
    QColor m_foreColor = Qt::black;
    int m_orientation = 1;
    int m_copies = 1;
    double m_x = 0, m_y = 0;
    int m_page = 1;
    QVector<Page> m_pages;
    Destination m_destination;
    QPageSize m_pageSize; // chosen in the set-up dialog; invalid: the printer's own
    QString m_pdfFolder;
    QString m_lastOutput;
    int m_documents = 0;
};
