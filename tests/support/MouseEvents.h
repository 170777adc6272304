#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tavrel::testing {

// A real mouse event sent to `widget` at `at` (its own coordinates), as the window system would.
inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace tavrel::testing
