#pragma once

class CircleMenu {
public:
    class CircleMenuSlots;
};
