/*
 * Up to 3, bit 0 means right and bit 1 top.
 */
#pragma once

enum class AnchorPosition : int { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3, Center = 4 };
