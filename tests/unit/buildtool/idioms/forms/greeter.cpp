/*
 * A widget whose label comes from a generated form; text() reads that label back.
 */
#include "greeter.h"

Greeter::Greeter(QWidget *parent) : QWidget(parent)
{
    m_ui.setupUi(this);
}

QString Greeter::text() const
{
    return m_ui.label->text();
}
