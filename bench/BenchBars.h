#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QToolBox>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include <tavrel/TavrelWidget.h>
#include "platform/drawing/Picture.h"

// The bars and the peers the benchmarks measure, each a window of its own as an application shows
// it.
namespace tavrel::bench {

constexpr int32_t kBH = 18;  // the caption buttons' height

// An icon of `side` x `side` pixels with something on it (gradients and a disc, as a drawn icon
// has), different for every `seed`, so that pictures compress the way icons do.
QImage IconImage(int side, int seed);
Picture IconPicture(int side, int seed);

// A shown bar of `menus` menus with `items` items each, icons of `iconSide` pixels set through
// the control's properties, menu 1 open, its window at `at`; returns once the window is exposed.
std::unique_ptr<qt::TavrelWidget> FullBar(QSize size, int menus, int items, int iconSide,
                                          QPoint at = QPoint(0, 0));
// Fills the bar of `widget` the same way.
void FillBar(qt::TavrelWidget& widget, int menus, int items, int iconSide);

// Shows `window` at `at` and runs the event loop until it can be painted.
void ShowAt(QWidget& window, QPoint at);

// What the window of `widget` shows, read back from the platform (the offscreen platform's
// backing store, an X server's screen), never painted afresh.
QImage OnScreen(const QWidget& widget);
// Whether it shows, pixel for pixel, what the bar's control drew.
bool ShowsWhatWasDrawn(qt::TavrelWidget& bar);

// A press and a release of the left button at `at`, through real Qt mouse events.
void Click(QWidget& widget, QPointF at);

// Opens menu 3 of a bar of `menus` menus (at the bottom) and then menu 1 again (at the top): two
// switches, each a slide over the item band. `between` runs after each.
void SwitchThereAndBack(qt::TavrelWidget& bar, int menus,
                        const std::function<void()>& between = {});

// The least a frame of that size can cost to reach the screen: a plain widget that draws one
// image of its size, repainted.
class BareRepaint final : public QWidget {
public:
    explicit BareRepaint(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

// What a Qt programmer would pick instead: a QToolBox of `pages` pages of `items` tool buttons
// with 32 x 32 icons and captions under them.
std::unique_ptr<QToolBox> ToolBoxPeer(QSize size, int pages, int items);

}  // namespace tavrel::bench
