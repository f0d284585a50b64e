#pragma once

// No class here: the macro and the directive are text of a raw string.
inline const char *decoyText()
{
    return u8R"decoy(
class Decoy : public QObject
{
    Q_OBJECT
};
#include "decoy.moc"
)decoy";
}
