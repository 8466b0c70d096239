#include "platform/printer.h"

#include "platform/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <stdexcept>

Printer &Printer::instance()
{
    static Printer printer;
    return printer;
}

Printer::Printer() : m_metrics(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    configure(*m_metrics, m_orientation);
}

Printer::~Printer() = default;

QString Printer::number(double value)
{
    const QString digits = QString::number(std::abs(value), 'g', 15);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

std::function<QString()> Printer::systemDefaultPrinter = [] { return QPrinterInfo::defaultPrinterName(); };

namespace {

const QString kChooseAgain = QStringLiteral("Choose a printer or a PDF file in Print, Printer Set up.");

// The fewest columns a text that goes on below keeps as its own.
constexpr int kNarrowestColumn = 12;

} // namespace

void Printer::configure(QPrinter &printer, int orientation) const
{
    if (!m_pdfFolder.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
    } else if (!m_destination.pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(m_pageSize.isValid() ? m_pageSize : QPageSize(QPageSize::A4));
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        const QString name = m_destination.printer.isEmpty() ? systemDefaultPrinter() : m_destination.printer;
        if (!name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull())
            printer.setPrinterName(name);
        if (m_pageSize.isValid())
            printer.setPageSize(m_pageSize);
    }
    printer.setFullPage(false);
    printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void Printer::prepareOutput(QPrinter &printer, int orientation)
{
    configure(printer, orientation);
    if (!m_pdfFolder.isEmpty()) {
        m_lastOutput = QDir(m_pdfFolder).filePath(QStringLiteral("print%1.pdf").arg(m_documents + 1));
        printer.setOutputFileName(m_lastOutput);
        return;
    }
    if (!m_destination.pdfFile.isEmpty()) {
        m_lastOutput = m_destination.pdfFile;
        printer.setOutputFileName(m_lastOutput);
        return;
    }
    const QString name = m_destination.printer.isEmpty() ? systemDefaultPrinter() : m_destination.printer;
    if (name.isEmpty())
        throw std::runtime_error(("No printer is set up. " + kChooseAgain).toStdString());
    if (QPrinterInfo::printerInfo(name).isNull())
        throw std::runtime_error(
            (QStringLiteral("The printer \"%1\" is not available. ").arg(name) + kChooseAgain).toStdString());
    m_lastOutput.clear();
}

void Printer::failToOpen(const QPrinter &printer) const
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // Why the file cannot be written, without emptying a file that is
        // there.
        QFile probe(printer.outputFileName());
        QString reason;
        if (QFileInfo(printer.outputFileName()).isDir())
            reason = QStringLiteral("it is a folder");
        else if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            reason = probe.errorString();
        throw std::runtime_error(QStringLiteral("The PDF file \"%1\" cannot be written%2. ")
                                     .arg(QDir::toNativeSeparators(printer.outputFileName()),
                                          reason.isEmpty() ? QString() : QStringLiteral(": ") + reason)
                                     .append(kChooseAgain)
                                     .toStdString());
    }
    throw std::runtime_error(
        (QStringLiteral("The printer \"%1\" could not be opened. ").arg(printer.printerName()) + kChooseAgain)
            .toStdString());
}

void Printer::trackDefault()
{
    configure(*m_metrics, m_orientation);
}

void Printer::setFontName(const QString &name)
{
    m_fontName = name;
}

void Printer::setFontSize(double points)
{
    if (!(points > 0) || points > 2160)
        throw std::invalid_argument("Invalid property value");
    m_fontSize = points;
}

int Printer::orientation() const
{
    return m_orientation;
}

void Printer::setOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        throw std::invalid_argument("Invalid property value");
    m_orientation = orientation;
    m_metrics->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void Printer::setCopies(int copies)
{
    if (copies < 1)
        throw std::invalid_argument("Invalid property value");
    m_copies = copies;
}

double Printer::pageWidth() const
{
    return m_metrics->pageRect(QPrinter::Point).width() * 20.0;
}

double Printer::pageHeight() const
{
    return m_metrics->pageRect(QPrinter::Point).height() * 20.0;
}

QFont Printer::fontOf(const QString &name, double size, bool bold, bool underline) const
{
    QFont f(name);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

QFont Printer::currentFont() const
{
    return fontOf(m_fontName, m_fontSize, m_bold, m_underline);
}

double Printer::textWidth(const QString &text) const
{
    const QFontMetricsF fm(currentFont(), m_metrics.get());
    return fm.horizontalAdvance(text) * 1440.0 / m_metrics->resolution();
}

double Printer::textHeight() const
{
    const QFontMetricsF fm(currentFont(), m_metrics.get());
    return fm.lineSpacing() * 1440.0 / m_metrics->resolution();
}

double Printer::columnWidth() const
{
    // The classic average character width of a font: the widths of the
    // lower-case letters and the blank, weighted by how often they occur
    // in English text (per thousand). Fonts of the same metrics give the
    // same columns, whatever average their own tables declare.
    static const int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                    56, 56, 17, 4,  49, 56, 71, 31, 10, 18, 3,  18, 2, 166};
    const QFontMetricsF fm(currentFont(), m_metrics.get());
    double sum = 0;
    for (int i = 0; i < 26; ++i)
        sum += weights[i] * fm.horizontalAdvance(QChar(u'a' + i));
    sum += weights[26] * fm.horizontalAdvance(QLatin1Char(' '));
    return sum / 1000.0 * 1440.0 / m_metrics->resolution();
}

void Printer::ensurePage()
{
    while (m_pages.size() < m_page) {
        Page p;
        p.orientation = m_orientation;
        m_pages.append(p);
    }
}

void Printer::lineFeed()
{
    m_y += textHeight();
    m_x = 0;
}

void Printer::checkBottom()
{
    if (m_y > 0 && m_y + textHeight() > pageHeight()) {
        const double x = m_x;
        newPage();
        m_x = x;
    }
}

void Printer::print(std::initializer_list<Item> items, LineEnd end)
{
    print(QVector<Item>(items), end);
}

void Printer::print(const QVector<Item> &items, LineEnd end)
{
    ensurePage();
    for (const Item &item : items) {
        if (item.kind == Item::Tab) {
            const double target = std::max(0, item.column - 1) * columnWidth();
            if (m_x > target)
                lineFeed();
            m_x = target;
            continue;
        }
        printText(item.text);
    }
    if (end == EndLine || items.size() == 0)
        lineFeed();
}

void Printer::placeText(const QString &text)
{
    checkBottom();
    ensurePage();
    Op op;
    op.x = m_x;
    op.y = m_y;
    op.text = text;
    op.fontName = m_fontName;
    op.fontSize = m_fontSize;
    op.bold = m_bold;
    op.underline = m_underline;
    op.colour = m_foreColor;
    m_pages[m_page - 1].ops.append(op);
    m_x += textWidth(text);
}

void Printer::printText(const QString &text)
{
    const double right = pageWidth();
    // Centred on a page narrower than itself: from the left edge.
    if (m_x < 0)
        m_x = 0;
    if (m_x + textWidth(text) <= right) {
        placeText(text);
        return;
    }
    // A text that would run past the right edge goes on below, in lines
    // that start where it started (its column), broken between words
    // where it can be. Where its column leaves room for less than a few
    // words, it starts on the next line at the left edge instead.
    if (m_x > 0 && right - m_x < kNarrowestColumn * columnWidth())
        lineFeed();
    const double start = m_x;
    QString rest = text;
    while (!rest.isEmpty()) {
        if (m_x + textWidth(rest) <= right) {
            placeText(rest);
            return;
        }
        // The longest beginning that fits, at least one character.
        int lo = 1, hi = int(rest.size());
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (m_x + textWidth(rest.left(mid)) <= right)
                lo = mid;
            else
                hi = mid - 1;
        }
        int cut = lo;
        if (cut < rest.size() && !rest.at(cut).isSpace()) {
            const int blank = int(rest.left(cut).lastIndexOf(QLatin1Char(' ')));
            if (blank > 0)
                cut = blank;
        }
        placeText(rest.left(cut).trimmed());
        rest = rest.mid(cut);
        while (!rest.isEmpty() && rest.at(0).isSpace())
            rest.remove(0, 1);
        if (!rest.isEmpty()) {
            m_y += textHeight();
            m_x = start;
        }
    }
}

void Printer::newPage()
{
    ensurePage();
    ++m_page;
    ensurePage();
    m_x = 0;
    m_y = 0;
}

void Printer::resetDocument()
{
    m_pages.clear();
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

void Printer::killDoc()
{
    resetDocument();
}

void Printer::endDoc()
{
    const QVector<Page> pages = m_pages;
    resetDocument();
    if (pages.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    prepareOutput(printer, pages.first().orientation);
    int runs = 1;
    if (printer.supportsMultipleCopies())
        printer.setCopyCount(m_copies);
    else
        runs = m_copies;
    QPainter painter;
    if (!painter.begin(&printer))
        failToOpen(printer);
    const double toDevice = printer.resolution() / 1440.0;
    bool first = true;
    for (int run = 0; run < runs; ++run) {
        for (const Page &page : pages) {
            if (!first)
                printer.newPage();
            first = false;
            for (const Op &op : page.ops) {
                if (op.kind == Op::ImageOp) {
                    painter.drawImage(QRectF(op.x * toDevice, op.y * toDevice, op.width * toDevice,
                                             op.height * toDevice),
                                      op.image);
                    continue;
                }
                const QFont f = fontOf(op.fontName, op.fontSize, op.bold, op.underline);
                painter.setFont(f);
                painter.setPen(op.colour);
                const QFontMetricsF fm(f, &printer);
                painter.drawText(QPointF(op.x * toDevice, op.y * toDevice + fm.ascent()), op.text);
            }
        }
    }
    painter.end();
    ++m_documents;
}

void Printer::printWindow(QWidget *window)
{
    if (!window)
        return;
    const QImage image = window->grab().toImage();
    if (image.isNull())
        return;
    resetDocument();
    ensurePage();
    Op op;
    op.kind = Op::ImageOp;
    op.image = image;
    op.width = Twips::fromPixelsX(window->width(), window->screen());
    op.height = Twips::fromPixelsY(window->height(), window->screen());
    m_pages[0].ops.append(op);
    endDoc();
}

void Printer::printRichText(const QTextDocument &document, double lineWidth, double pageWidth, int jobs)
{
    if (jobs < 1 || !(lineWidth > 0) || !(pageWidth > 0))
        return;
    const std::unique_ptr<QTextDocument> copy(document.clone());
    auto runJob = [&](QPrinter &printer, QPainter &painter, bool first) {
        const QRectF area = printer.pageRect(QPrinter::DevicePixel);
        const double scale = area.width() / pageWidth;
        const double pageHeight = area.height() / scale;
        // The same line width as the box: lines break where it breaks them,
        // and no line is cut between two pages.
        copy->setPageSize(QSizeF(lineWidth, pageHeight));
        const int pages = copy->pageCount();
        for (int i = 0; i < pages; ++i) {
            if (!first || i > 0)
                printer.newPage();
            painter.save();
            painter.scale(scale, scale);
            painter.translate(0, -i * pageHeight);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, i * pageHeight, lineWidth, pageHeight);
            context.palette.setColor(QPalette::Text, Qt::black);
            painter.setClipRect(context.clip);
            copy->documentLayout()->draw(&painter, context);
            painter.restore();
        }
    };
    const bool toFile = !m_pdfFolder.isEmpty() || !m_destination.pdfFile.isEmpty();
    for (int job = 0; job < jobs; ++job) {
        QPrinter printer(QPrinter::HighResolution);
        prepareOutput(printer, m_orientation);
        QPainter painter;
        if (!painter.begin(&printer))
            failToOpen(printer);
        // A file takes every copy; a printer gets each as a job of its own.
        const int inThisJob = toFile ? jobs : 1;
        for (int k = 0; k < inThisJob; ++k)
            runJob(printer, painter, k == 0);
        painter.end();
        ++m_documents;
        if (toFile)
            break;
    }
}

namespace {

// Selects the dialog's own "print to a file" entry (the last of its
// printer list, the one that enables its file box) and puts `file` there.
void showPdfChoice(QPrintDialog &dialog, const QString &file)
{
    for (QComboBox *list : dialog.findChildren<QComboBox *>()) {
        const int last = list->count() - 1;
        if (last < 0 || !list->itemText(last).contains(QLatin1String("PDF")))
            continue;
        list->setCurrentIndex(last);
        for (QLineEdit *box : dialog.findChildren<QLineEdit *>())
            if (box->objectName() == QLatin1String("filename"))
                box->setText(QDir::toNativeSeparators(file));
        return;
    }
}

} // namespace

bool Printer::setUpDialog(QWidget *parent)
{
    std::optional<Destination> chosen;
    if (chooseInSetUp) {
        chosen = chooseInSetUp();
    } else {
        QPrinter printer(QPrinter::HighResolution);
        configure(printer, m_orientation);
        if (!m_destination.pdfFile.isEmpty())
            printer.setOutputFileName(m_destination.pdfFile);
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Printer Set up"));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        // The dialog picks its printer by name, which a printer made for a
        // PDF file still carries (the system's default): where a PDF file is
        // in force it opens on "Print to File (PDF)" with that file, so that
        // OK keeps it. Its file entry is added as it shows.
        if (!m_destination.pdfFile.isEmpty())
            QTimer::singleShot(0, &dialog, [&dialog, file = m_destination.pdfFile] { showPdfChoice(dialog, file); });
        // The dialog only chooses; nothing is printed when it closes.
        if (auto *box = dialog.findChild<QDialogButtonBox *>())
            if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        Destination d;
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            d.pdfFile = printer.outputFileName();
            if (d.pdfFile.isEmpty())
                d.pdfFile = QFileDialog::getSaveFileName(parent, QStringLiteral("Print to a PDF File"),
                                                         QDir::home().filePath(QStringLiteral("print.pdf")),
                                                         QStringLiteral("PDF files (*.pdf)"));
            if (d.pdfFile.isEmpty())
                return false;
            if (QFileInfo(d.pdfFile).suffix().isEmpty())
                d.pdfFile += QStringLiteral(".pdf");
        } else {
            d.printer = printer.printerName();
        }
        m_pageSize = printer.pageLayout().pageSize();
        m_orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        chosen = d;
    }
    if (!chosen)
        return false;
    m_destination = *chosen;
    if (!m_destination.pdfFile.isEmpty())
        m_destination.pdfFile = QFileInfo(m_destination.pdfFile).absoluteFilePath();
    configure(*m_metrics, m_orientation);
    return true;
}

void Printer::redirectToPdf(const QString &folder)
{
    m_pdfFolder = folder;
    m_documents = 0;
    m_lastOutput.clear();
    resetDocument();
    configure(*m_metrics, m_orientation);
}
