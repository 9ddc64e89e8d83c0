#pragma once

// Logs the current time in its several forms (seconds, text, local and UTC parts).
class CVTestTime {
public:
    static void basicTest();
};
