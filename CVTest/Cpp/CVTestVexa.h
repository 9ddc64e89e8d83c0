#pragma once

// Reads the other-apps description "market/market.plist" and logs the
// "App", "Bundle" and "Short" texts of every application entry.
class CVTestVexa {
public:
    static void testValueMap();
};
