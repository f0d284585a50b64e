// Reaches into the framework's private classes of core, gui and widgets;
// widgets-private alone must bring the other two.
#include <QtCore/private/qobject_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtWidgets/private/qwidget_p.h>

#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget widget;
    int failures = 0;
    if (QWidgetPrivate::get(&widget)->q_ptr != &widget) {
        std::puts("widgets-private failed");
        ++failures;
    }
    if (QObjectPrivate::get(&widget) != QWidgetPrivate::get(&widget)) {
        std::puts("core-private failed");
        ++failures;
    }
    if (!QGuiApplicationPrivate::platformIntegration()) {
        std::puts("gui-private failed");
        ++failures;
    }
    return failures;
}
