// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/tabstop_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

namespace stellhof {

// Draws a list item in two steps: the style paints everything but the text, then the text is
// painted over it with the delegate's own tab stop.
void TTabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // Left in opt, the text would be drawn by the style as well, under the copy drawn below.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
    textOption.setTabStopDistance(TabStop_);
    textOption.setWrapMode(QTextOption::NoWrap);
    // Font and pen are put back afterwards, since the painter is the caller's.
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(textRect), text, textOption);
    painter->restore();
}

} // namespace stellhof
