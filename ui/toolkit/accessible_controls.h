#pragma once

#include <QAccessible>

class QAbstractItemView;

namespace qevx {

// Has screen readers take the interfaces that factory makes, from now on: each control that Qt
// would describe wrongly gives its own, from its own source. Installs each factory once.
void addAccessibleFactory(QAccessible::InterfaceFactory factory);

// Tells a screen reader which item of the list is current, once the list that has just taken the
// focus has been told of. Qt tells of the item only when it changes, and before the list when the
// focus comes in, so the list would sound empty until the user moves.
void tellCurrentItem(QAbstractItemView& list);

} // namespace qevx
