/*
 * Declares a widget that owns its generated form and exposes the label's text.
 */
#pragma once

#include "ui_greeter.h"

#include <QtWidgets/QWidget>

class Greeter : public QWidget
{
    Q_OBJECT

public:
    explicit Greeter(QWidget *parent = nullptr);

    QString text() const;

private:
    Ui::Greeter m_ui;
};
