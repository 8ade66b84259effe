#pragma once
// What the two compositing benchmarks share: the board's grid and one card's raster as the toolkit made it.

#include <QImage>
#include <QPointF>

namespace cards {

constexpr int kColumns = 12;
constexpr int kRows = 10;
constexpr int kCount = kColumns * kRows;

// The raster of a card of the board (shadow included) at a device pixel ratio.
QImage cardRaster(int dpr);
// Where card `index` is drawn (logical pixels) when the board is shifted by `shift`.
QPointF rasterPosition(int index, int shift);

}  // namespace cards
