#pragma once
// The OutLine control as page fitting sees it (PageLabel over an
// OutlineControl). Without a control (the library could not create one)
// every access is skipped.
#include "platform/outlinehost.h"
#include "projection/pagefitter.h"
#include "projection/pagerepaint.h"

class OutlinePageLabel final : public PageLabel
{
public:
    void setControl(OutlineControl *control) { m_control = control; }

    void setCaption(const QString &text) override
    {
        const PlaceHold hold(m_control);
        if (m_control)
            m_control->setCaption(text);
    }
    // Reading the size lays out what was set since, which may size the
    // label.
    double width() const override
    {
        const PlaceHold hold(m_control);
        return m_control ? m_control->width() : 0.0;
    }
    double height() const override
    {
        const PlaceHold hold(m_control);
        return m_control ? m_control->height() : 0.0;
    }
    void setWidth(double twips) override
    {
        const PlaceHold hold(m_control);
        if (m_control)
            m_control->setWidth(twips);
    }
    void setHeight(double twips) override
    {
        const PlaceHold hold(m_control);
        if (m_control)
            m_control->setHeight(twips);
    }
    void setLeft(double twips) override
    {
        const PlaceHold hold(m_control);
        if (m_control)
            m_control->setLeft(twips);
    }
    void setTop(double twips) override
    {
        const PlaceHold hold(m_control);
        if (m_control)
            m_control->setTop(twips);
    }
    QString fontName() override
    {
        const outline::FontRef f = font();
        return f ? f->name() : QString();
    }
    float fontSize() override
    {
        const outline::FontRef f = font();
        return f ? f->size() : 0.0f;
    }
    void setFontSize(float points) override
    {
        const PlaceHold hold(m_control);
        if (const outline::FontRef f = font())
            f->setSize(points);
    }

private:
    // Asking for the font lays out what was set since, which may size the
    // label.
    outline::FontRef font()
    {
        const PlaceHold hold(m_control);
        return m_control ? m_control->font() : outline::FontRef();
    }

    OutlineControl *m_control = nullptr;
};
