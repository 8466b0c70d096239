#include "platform/printer.h"

#include "platform/twips.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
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

void Printer::configure(QPrinter &printer, int orientation) const
{
    if (!m_pdfFolder.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        const QString name =
            m_chosenPrinter.isEmpty() ? QPrinterInfo::defaultPrinterName() : m_chosenPrinter;
        if (!name.isEmpty())
            printer.setPrinterName(name);
    }
    printer.setFullPage(false);
    printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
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
        checkBottom();
        ensurePage();
        Op op;
        op.x = m_x;
        op.y = m_y;
        op.text = item.text;
        op.fontName = m_fontName;
        op.fontSize = m_fontSize;
        op.bold = m_bold;
        op.underline = m_underline;
        op.colour = m_foreColor;
        m_pages[m_page - 1].ops.append(op);
        m_x += textWidth(item.text);
    }
    if (end == EndLine || items.size() == 0)
        lineFeed();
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
    configure(printer, pages.first().orientation);
    if (!m_pdfFolder.isEmpty()) {
        m_lastOutput = QDir(m_pdfFolder).filePath(QStringLiteral("print%1.pdf").arg(m_documents + 1));
        printer.setOutputFileName(m_lastOutput);
    }
    int runs = 1;
    if (printer.supportsMultipleCopies())
        printer.setCopyCount(m_copies);
    else
        runs = m_copies;
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Printer error");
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

bool Printer::setUpDialog(QWidget *parent)
{
    QString chosen;
    if (chooseInSetUp) {
        chosen = chooseInSetUp();
    } else {
        QPrinter printer(QPrinter::HighResolution);
        configure(printer, m_orientation);
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen = printer.printerName();
    }
    if (chosen.isEmpty())
        return false;
    m_chosenPrinter = chosen;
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
