#pragma once
#include <QByteArray>
#include <QVariant>

namespace Drive {

/// A property value as compact JSON: numbers (32-bit floats in their shortest form), texts,
/// booleans, sizes as {"width","height"}, points as {"x","y"}, rectangles with both, colours
/// as "#AARRGGBB", lists and maps; an object by its objectName; an invalid value as null;
/// anything else as its text.
QByteArray PropertyJson(const QVariant& value);

} // namespace Drive
