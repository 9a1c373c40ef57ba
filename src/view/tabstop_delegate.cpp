// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/tabstop_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace stellhof {

// Painting is split in two: the style draws the whole item except its text, then the text is drawn
// over it with the delegate's own tab stops. Painting and measuring both build their options in
// TextOption from one stored distance, so FollowFont has to run again whenever the list's font
// changes.
void TTabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // Left in, the text would be drawn twice, the first time at the style's own tab stops.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QTextOption textOption = TextOption();
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(textRect), text, textOption);
    painter->restore();
}

// An average character 7 pixels wide puts a stop at every 70 pixels.
void TTabStopDelegate::FollowFont(const QFont& font) { TabStop_ = 10.0 * QFontMetrics(font).averageCharWidth(); }

QTextOption TTabStopDelegate::TextOption() const
{
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setTabStopDistance(TabStop_);
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

QSize TTabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QTextLayout text(opt.text, opt.font);
    text.setTextOption(TextOption());
    text.beginLayout();
    const qreal width = text.createLine().naturalTextWidth();
    text.endLayout();
    // The style's margins round the text, measured on an item without it.
    const QString shown = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // A trial item, wide enough to show what the style keeps beside the text: a text rectangle 994
    // wide in these 1000 pixels adds 6 to the width. The 100 never reaches the result, whose
    // height is the base class's.
    const QRect item(QPoint(0, 0), QSize(1000, RowHeight() > 0 ? RowHeight() : 100));
    opt.rect = item;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    QSize size = TRowDelegate::sizeHint(option, index);
    size.setWidth(int(std::ceil(width)) + item.width() - textRect.width());
    return size;
}

} // namespace stellhof
