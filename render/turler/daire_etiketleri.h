#pragma once

#include "daire_sayilari.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <vector>

// Sets the label of each drawn slice of the circle at `merkez`: inside its slice at 15 pt down to
// 11 pt where the slice holds it, else beside the circle with a leader line from the slice's rim.
// The outside labels of a side stand in the order of their slices without overlapping, at one
// size for both sides (down to 9 pt), within `kare` across and from its top down to its bottom
// while they fit there, and out of the way of every leader line. `adlar` are the categories'
// names. Returns px, the lowest edge an outside label reaches (0 when every label is inside).
double etiketleri_diz(std::vector<Dilim>& dilimler, const QStringList& adlar, QPointF merkez, double yaricap,
                      const QRectF& kare);
