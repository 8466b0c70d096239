#pragma once
// Hosting of OutLine controls (libOutline.so). The program never links the
// library: it looks the class up in the per-user class registry, loads the
// library the registry names through its class factory and keeps it loaded
// until the program ends.
//
// A window creates its control with OutlineControl::create (or loads a
// designed one with OutlineControl::load, see outlinedesign.h), places it
// in twips through the host placement (setLeft, setTop, setWidth,
// setHeight, setVisible) and uses the control's own properties through the
// typed members or outLine(). The wrapper is a child of the control's
// widget and dies with it.
#include "outline/outlineinterfaces.h"
#include "platform/twipsplaced.h"

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class OutlinePropertyBag;
struct OutlineDesign;

namespace OutlineHost {

// The class a program identifier names in the registry.
std::optional<outline::Guid> classIdOf(const QString &programId);
// The library the registry names for `classId`, when it is an absolute path
// to an existing regular file; otherwise empty, with the reason in `error`.
QString libraryOf(const outline::Guid &classId, QString *error = nullptr);
// Empty when OutLine controls can be created; otherwise the message that
// stops start-up.
QString startupProblem();
// Shows startupProblem() as a critical message and returns false, or
// returns true when there is none.
bool checkAtStartup(QWidget *parent = nullptr);

} // namespace OutlineHost

// Its left and top are kept in twips (TwipsPlaced); its width and height
// are the control's own extent.
class OutlineControl final : public QObject, private TwipsPlaced
{
    Q_OBJECT
public:
    // Creates a control as a child of `parent` by the program identifier
    // "Halotext.OutLine". Null on failure, with the reason in `error`.
    static OutlineControl *create(QWidget *parent, QString *error = nullptr);
    static OutlineControl *createByProgramId(const QString &programId, QWidget *parent, QString *error = nullptr);
    static OutlineControl *createByClassId(const outline::Guid &classId, QWidget *parent, QString *error = nullptr);
    // Creates the control `design` describes on `parent`: ReadProperties of
    // its stored data, then its placement and visibility.
    static OutlineControl *load(const OutlineDesign &design, QWidget *parent, QString *error = nullptr);

    ~OutlineControl() override;

    QWidget *widget() const { return m_widget; }
    // The control's interfaces; null once its widget is gone.
    outline::IOutLine *outLine() const { return m_outLine; }
    outline::IOutLineObject *object() const { return m_object; }

    // Persistence.
    outline::HResult initProperties();
    outline::HResult readProperties(OutlinePropertyBag &bag);
    outline::HResult writeProperties(OutlinePropertyBag &bag);

    // Host placement, in twips. Changing the size runs the control's layout.
    double left() const { return leftTwips(); }
    double top() const { return topTwips(); }
    double width() const;
    double height() const;
    void setLeft(double twips) { setLeftTwips(twips); }
    void setTop(double twips) { setTopTwips(twips); }
    void move(double left, double top) { moveTwips(left, top); }
    void setWidth(double twips);
    void setHeight(double twips);
    void resize(double width, double height);
    void setGeometry(double left, double top, double width, double height);
    bool isVisible() const;
    void setVisible(bool visible);
    // The pixels of the widget the control's text paints on (see
    // IOutLineTextArea); the whole widget when the control cannot tell.
    QRegion textArea() const;

    // The control's own properties. Setters return the control's result.
    QString caption() const;
    outline::HResult setCaption(const QString &text);
    outline::OleColor foreColor() const;
    outline::HResult setForeColor(outline::OleColor colour);
    outline::OleColor backColor() const;
    outline::HResult setBackColor(outline::OleColor colour);
    std::int16_t alignment() const;
    outline::HResult setAlignment(std::int16_t alignment);
    bool outLineShown() const;
    outline::HResult setOutLineShown(bool shown);
    bool shadow() const;
    outline::HResult setShadow(bool shown);
    bool autoSize() const;
    outline::HResult setAutoSize(bool on);
    outline::Variant offset() const;
    outline::HResult setOffset(const outline::Variant &offset);
    outline::HResult setOffset(std::int16_t twips) { return setOffset(outline::Variant::int16(twips)); }
    // The control's own Width and Height (not the placement).
    std::int32_t controlWidth() const;
    outline::HResult setControlWidth(std::int32_t twips);
    std::int32_t controlHeight() const;
    outline::HResult setControlHeight(std::int32_t twips);
    // Reading Font: shares the control's font object with its labels and
    // narrows the control by 30 twips. Change the name, size, bold or italic
    // of the returned object to change all five labels.
    outline::FontRef font();
    outline::HResult setFont(outline::IOutLineFont *font);

signals:
    // The control's events.
    void change();
    void mouseDown(int button, int shift, float x, float y);
    // The control's change notification for `name`.
    void propertyChanged(const QString &name);

private:
    OutlineControl(outline::IOutLineObject *object, outline::IOutLine *outLine);
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    // Moves the widget to the left and top kept, at the nearest pixels of
    // its own resolution.
    void applyGeometry() override;
    void detach();

    outline::IOutLineObject *m_object = nullptr;
    outline::IOutLine *m_outLine = nullptr;
    QPointer<QWidget> m_widget;
    // Receives the control's events and change notifications.
    class Sink;
    std::unique_ptr<Sink> m_sink;
};
