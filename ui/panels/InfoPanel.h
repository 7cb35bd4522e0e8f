#pragma once

class InfoPanel {
public:
    class Info;
};
