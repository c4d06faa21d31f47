#pragma once
// The city hub's own persisted keys, kept like every other progress: the
// stamina refill stamp ("TiLiminute", "TiLihour", "TiLiday", "TiLimonth"),
// written when the hub is torn down, and the last login-reward claim
// ("MRday", "MRmonth", "MRlogNumber", with "MRrecevie"), and the mark that the
// first-launch kit was handed out ("starterKit"). Saving flushes.

// A moment as the refill stamp keeps it: minute, hour (0-23), day of month and
// month (0 = January). The year is not kept.
struct RefillStamp {
    int minute = 0;
    int hour = 0;
    int day = 0;
    int month = 0;
};

// The last claim as stored.
struct LoginRecord {
    int day = 0;      // day of month
    int month = 0;    // 0 = January
    int number = 0;   // 1-7, 0 before the first claim
};

class HubProgress {
public:
    static RefillStamp loadRefillStamp();
    static void saveRefillStamp(const RefillStamp& stamp);
    static LoginRecord loadLoginRecord();
    static void saveLoginRecord(const LoginRecord& record);   // also marks the reward received
    static bool starterKitGiven();
    static void markStarterKitGiven();
};
