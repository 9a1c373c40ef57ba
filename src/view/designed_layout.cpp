// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/designed_layout.h"

#include "view/row_delegate.h"
#include "view/zoom.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace stellhof {

void TDesignedLayout::Add(QWidget* w, Fit fit)
{
    const int pixels = w->testAttribute(Qt::WA_SetFont) ? w->font().pixelSize() : 0;
    Entries_.push_back({w, fit, w->geometry(), std::max(0, pixels), w->styleSheet(), w->styleSheet()});
}

template <typename Entries> auto& TDesignedLayout::FindIn(Entries& entries, const QWidget* w)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [w](const Entry& e) { return e.Widget == w; });
    assert(it != entries.end() && "a control of the designed layout");
    return *it;
}

TDesignedLayout::Entry& TDesignedLayout::Find(const QWidget* w) { return FindIn(Entries_, w); }

const TDesignedLayout::Entry& TDesignedLayout::Find(const QWidget* w) const { return FindIn(Entries_, w); }

QRect TDesignedLayout::Designed(const QWidget* w) const { return Find(w).Box; }

void TDesignedLayout::SetDesigned(QWidget* w, const QRect& designed)
{
    Entry& e = Find(w);
    e.Box = designed;
    Place(e);
}

void TDesignedLayout::Refit(QWidget* w) { Place(Find(w)); }

void TDesignedLayout::Place(const Entry& e) const
{
    if (e.How == Fit::Unplaced) {
        // A list placed by its owner still takes its rows' height.
        const auto* list = qobject_cast<const QAbstractItemView*>(e.Widget);
        if (auto* rows = list ? dynamic_cast<TRowDelegate*>(list->itemDelegate()) : nullptr)
            rows->SetRowHeight(ZoomedRowPixels(*list, Zoom_));
        return;
    }
    QRect box = ZoomRect(e.Box, Zoom_);
    if (e.Widget->parentWidget() == Root_)
        box.translate(Origin_);
    if (e.How == Fit::ToText)
        box.setSize(box.size().expandedTo(TextRoom(*e.Widget, box.height())));
    // Rounding both edges can lose a pixel's fraction at the far end,
    // where the board's last line lies.
    if (e.How == Fit::Whole) {
        box.setSize(box.size().expandedTo(QSize(qCeil(e.Box.width() * Zoom_), qCeil(e.Box.height() * Zoom_))));
        // On a screen of a fractional scale the box lies between the
        // screen's pixels, and of a box a fractional number of them wide
        // the screen shows the whole number below or above, by where it
        // lies, one way across and another down: the whole number below
        // holds all the screen pixels of its designed pixels.
        const qreal scale = e.Widget->devicePixelRatio();
        if (!qFuzzyCompare(scale, std::round(scale))) {
            const auto shown = [&](int designed) { return qCeil(ScreenEdge(designed, scale * Zoom_) / scale); };
            box.setSize(box.size().expandedTo(QSize(shown(e.Box.width()), shown(e.Box.height()))));
        }
    }
    if (e.How == Fit::Rows)
        box.setHeight(ListHeight(e));
    e.Widget->setGeometry(box);
}

int TDesignedLayout::ListHeight(const Entry& e) const
{
    // The rows the list shows at zoom 1, whole, and its frame round them:
    // a rounded box would cut the last row or leave part of another.
    const auto* list = qobject_cast<const QListView*>(e.Widget);
    auto* rows = list ? dynamic_cast<TRowDelegate*>(list->itemDelegate()) : nullptr;
    assert(rows && "a list with rows of its own height");
    const int count = e.Box.height() / DesignedRowPixels; // its frame is thinner than half a row
    rows->SetRowHeight(ZoomedRowPixels(*list, Zoom_));
    return count * rows->RowHeight() + 2 * list->frameWidth();
}

QSize TDesignedLayout::TextRoom(const QWidget& w, int height)
{
    // A label sized to its text, its line centred in its height: as wide as
    // the text's advance and ink, and high enough for the ink above and
    // below the line, which the rounding of a zoomed font can make reach
    // past the zoomed box.
    const auto* label = qobject_cast<const QLabel*>(&w);
    if (!label)
        return w.sizeHint();
    const QFontMetrics fm(label->font());
    const QRect ink = fm.tightBoundingRect(label->text());
    const QMargins m = label->contentsMargins();
    // The glyphs are drawn from the font at the screen's pixels, their line
    // centred by the font's fractional height and its baseline rounded to a
    // screen pixel: on a scaled screen that can put a pixel of ink past the
    // box that the whole pixels above allow (seen at twice the size with
    // Qt 6.11). The ink must fit both ways.
    const qreal ratio = label->devicePixelRatioF();
    const QFontMetricsF exact(label->font());
    QFont screenFont = label->font();
    if (screenFont.pixelSize() > 0)
        screenFont.setPixelSize(qRound(screenFont.pixelSize() * ratio));
    else
        screenFont.setPointSizeF(screenFont.pointSizeF() * ratio);
    const QRect screenInk = QFontMetrics(screenFont).tightBoundingRect(label->text());
    const int width =
        std::max({fm.horizontalAdvance(label->text()), ink.right() + 1, qCeil((screenInk.right() + 1) / ratio)}) +
        m.left() + m.right();
    const auto inkFits = [&](int h) {
        const int baseline = (h - fm.height()) / 2 + fm.ascent();
        const int screenBaseline = qRound(((h - exact.ascent() - exact.descent()) / 2 + exact.ascent()) * ratio);
        return baseline + ink.top() >= 0 && baseline + ink.bottom() < h && screenBaseline + screenInk.top() >= 0 &&
               screenBaseline + screenInk.bottom() < qFloor(h * ratio);
    };
    const int inside = height - m.top() - m.bottom();
    int h = inside;
    while (!label->text().isEmpty() && !inkFits(h) && h < inside + fm.height())
        ++h;
    return {std::max(width, label->sizeHint().width()), h + m.top() + m.bottom()};
}

void TDesignedLayout::Apply(qreal zoom, QPoint origin)
{
    Zoom_ = zoom;
    Origin_ = origin;
    // Fonts and style sheets first: a control sized to its text is measured in them.
    for (Entry& e : Entries_) {
        if (e.FontPixels > 0) {
            const int pixels = ZoomLength(e.FontPixels, zoom);
            if (e.Widget->font().pixelSize() != pixels) {
                QFont font = e.Widget->font();
                font.setPixelSize(pixels);
                e.Widget->setFont(font);
            }
        }
        // Setting a style sheet polishes the control anew: only where a length changed.
        if (!e.StyleSheet.isEmpty()) {
            QString sheet = ZoomStyleSheet(e.StyleSheet, zoom);
            if (sheet != e.AppliedSheet) {
                e.Widget->setStyleSheet(sheet);
                e.AppliedSheet = std::move(sheet);
            }
        }
    }
    for (const Entry& e : Entries_)
        Place(e);
}

} // namespace stellhof
