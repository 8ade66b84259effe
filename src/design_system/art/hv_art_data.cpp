// The design data of the named icon art: view boxes, layers and one art-path string per layer (see
// art_path.h for the language). Drawings shared by several arts use the same strings with their own
// view boxes.
#include <array>
#include <stdexcept>
#include <string>

#include "src/design_system/art/hv_art.h"

namespace hv {

namespace {

using ui::StrokeCap;
using ui::StrokeJoin;

HvArtLayer B(std::uint32_t c) {
    return {ui::Color(c), HvArtRole::base, std::nullopt};
}
HvArtLayer A(std::uint32_t c = 0xFFFF9508) {
    return {ui::Color(c), HvArtRole::accent, std::nullopt};
}
HvArtLayer F(std::uint32_t c) {
    return {ui::Color(c), HvArtRole::fixed, std::nullopt};
}
HvArtLayer stroked(HvArtRole role, std::uint32_t c, double width, StrokeCap cap, StrokeJoin join,
                   double limit) {
    return {ui::Color(c), role, HvArtStroke{width, cap, join, limit}};
}
HvArtLayer Bs(std::uint32_t c, double w, StrokeCap cap = StrokeCap::butt, StrokeJoin join = StrokeJoin::miter,
              double limit = 4) {
    return stroked(HvArtRole::base, c, w, cap, join, limit);
}
HvArtLayer As(std::uint32_t c, double w, StrokeCap cap = StrokeCap::butt, StrokeJoin join = StrokeJoin::miter,
              double limit = 4) {
    return stroked(HvArtRole::accent, c, w, cap, join, limit);
}
HvArtLayer Fs(std::uint32_t c, double w, StrokeCap cap = StrokeCap::butt, StrokeJoin join = StrokeJoin::miter,
              double limit = 4) {
    return stroked(HvArtRole::fixed, c, w, cap, join, limit);
}

constexpr std::uint32_t kOrange = 0xFFFF9508;
constexpr std::uint32_t kOrangeAlt = 0xFFFF9C00;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kLight = 0xFFE2E1E1;
constexpr std::uint32_t kGrey = 0xFFDADADA;
constexpr std::uint32_t kMid = 0xFFB2B2B2;
constexpr std::uint32_t kPale = 0xFFF6F6F6;
constexpr std::uint32_t kGreen = 0xFF64FF6B;
constexpr StrokeCap kRound = StrokeCap::round;
constexpr StrokeJoin kRoundJoin = StrokeJoin::round;

// Drawings used by more than one art.
const std::vector<HvArtLayer> kClassicBallLayers = {
    F(0xFFF79826),
    F(0xFFFFC46B),
    F(0xFFDE701B),
    Fs(0xFF8C4617, 1.25, kRound),
    Fs(0xFF8C4617, 1.25, kRound),
    Fs(0xFF8C4617, 1.25, kRound),
    Fs(0xFF8C4617, 1.25, kRound),
    Fs(0xFF693913, 1.5),
};
const std::vector<std::string_view> kClassicBall = {
    "O4 4 44 44",
    "O10 9 22 19",
    "M44 24A20 20 0 0 1 24 44A16 16 0 0 0 44 24Z",
    "M24 4L24 44",
    "M4 24L44 24",
    "M11 8C17 14 17 34 11 40",
    "M37 8C31 14 31 34 37 40",
    "M24 4A20 20 0 1 1 24 44A20 20 0 1 1 24 4Z",
};
const std::vector<HvArtLayer> kPeopleLayers = {B(kWhite), B(kWhite), A(), A()};
// Fits the tighter view box of `staff` as well as that of `community`.
const std::vector<std::string_view> kPeople = {
    "O41.3 941 49.3 949",
    "M37.5 962C37.5 955 41 951 45.3 951C49.6 951 53.1 955 53.1 962Z",
    "M34 950.5A2.5 2.5 0 1 1 39 950.5A2.5 2.5 0 1 1 34 950.5ZM33 964C33 959 34.8 956.5 37.5 956.5C40.2 956.5 "
    "42 959 42 "
    "964Z",
    "M51.6 950.5A2.5 2.5 0 1 1 56.6 950.5A2.5 2.5 0 1 1 51.6 950.5ZM48.6 964C48.6 959 50.4 956.5 53.1 "
    "956.5C55.8 956.5 "
    "57.6 959 57.6 964Z",
};
const std::vector<HvArtLayer> kMarketLayers = {A(), B(kWhite)};
const std::vector<std::string_view> kMarket = {
    "M16.5 21L31.5 21L31.5 18.5L38.5 23.25L31.5 28L31.5 25.5L16.5 25.5Z",
    "M40 31.5L24 31.5L24 29L17 33.75L24 38.5L24 36L40 36Z",
};
const std::vector<std::string_view> kArenaRename = {
    "M13 22C13 18 20 15 28 15C36 15 43 18 43 22L43 34C43 38 36 41 28 41C20 41 13 38 13 34Z",
    "O20 23 36 33",
    "M32 40L42 30L45 33L35 43L31.5 44Z",
};

struct Entry {
    HvArt art;
    HvArtData data;
};

ui::Rect box(double l, double t, double r, double b) {
    return ui::Rect::fromLTRB(l, t, r, b);
}

std::vector<Entry> entries() {
    std::vector<Entry> e;
    auto add = [&](HvArt art, std::string_view name, ui::Rect viewBox, std::vector<HvArtLayer> layers,
                   std::vector<std::string_view> paths) {
        e.push_back({art, {name, viewBox, std::move(layers), std::move(paths)}});
    };
    add(HvArt::area, "area", box(0, 0, 16, 16),
        {As(kOrange, 2, kRound), A(), Bs(kLight, 1.8, kRound), Bs(kLight, 1.6)},
        {"M3.4 12.6L10.3 5.7", "M9 2.9L13.1 7L14.5 5.6L10.4 1.5Z", "M1.5 14.6L7.5 14.6",
         "M11.5 10.5L14.5 13.5"});
    add(HvArt::arena, "arena", box(0, 0, 128, 128), {B(kWhite), B(kMid)},
        {"M64 24C98 24 120 38 120 56L120 80C120 98 98 110 64 110C30 110 8 98 8 80L8 56C8 38 30 24 64 24Z",
         "O28 44 100 76"});
    add(HvArt::arenaExpansions, "arenaExpansions", box(6.78, 6.3, 49.68, 49.2),
        {B(kWhite), A(), A(), B(kMid)},
        {"M8.5 22L26 12L43.5 22L43.5 44L8.5 44Z", "R39.5 7.5 42.5 20.5", "R34.5 12.5 47.5 15.5",
         "R22 32 30 44"});
    add(HvArt::attendance, "attendance", box(0, 0, 56.46, 56.46), {B(kWhite), B(kGrey)},
        {"O21 8 35.5 22.5", "M10 48C10 34 18 27 28.2 27C38.5 27 46.5 34 46.5 48Z"});
    add(HvArt::authAccess, "authAccess", box(0, 0, 144, 104),
        {F(0xFF1E2230), Fs(0xFF494F57, 2), A(), Fs(0xFF494F57, 4, kRound), Fs(0xFF808080, 1.5, kRound),
         F(0xFF101518), As(kOrange, 2, kRound), F(0xFF2A2B38), As(kOrange, 2, kRound), F(0xFF2A2B38),
         As(kOrange, 2, kRound), As(kOrange, 1.5, kRound)},
        {"U40 8 104 96 8 8",
         "M48 8L96 8C100.4 8 104 11.6 104 16L104 88C104 92.4 100.4 96 96 96L48 96C43.6 96 40 92.4 40 88L40 "
         "16C40 11.6 "
         "43.6 8 48 8Z",
         "U58 50 86 74 3 3", "M63 50L63 42A9 9 0 0 1 81 42L81 50", "M66 16L78 16", "O69.5 57 74.5 62",
         "M20 30L30 34", "O110 20 130 40", "M114 60L126 60", "O12 64 28 80", "M120 54L120 66",
         "M16 40L24 48"});
    add(HvArt::authAppointment, "authAppointment", box(0, 0, 144, 104),
        {F(0xFF1E2230), Fs(0xFF494F57, 2), F(0xFF2A2B38), As(kOrange, 3, kRound), Fs(0xFF808080, 1.5),
         As(kOrange, 3, kRound), F(0xFF808080), Fs(0xFF808080, 1.5), A(), F(0xFF808080), Fs(0xFF494F57, 1.5)},
        {"U30 16 114 94 6 6",
         "M36 16L108 16C111.3 16 114 18.7 114 22L114 88C114 91.3 111.3 94 108 94L36 94C32.7 94 30 91.3 30 "
         "88L30 22C30 "
         "18.7 32.7 16 36 16Z",
         "R30 22 114 36", "M50 10L50 24", "M30 56L114 56", "M94 10L94 24", "R40 62 52 72", "M30 76L114 76",
         "R62 62 74 72", "R84 62 96 72", "M72 36L72 94"});
    add(HvArt::authIdentity, "authIdentity", box(0, 0, 144, 104),
        {F(0xFF1E2230), Fs(0xFF494F57, 2), F(0xFF2A2B38), As(0xCCFF9508, 2.5), F(0xFFA0A0B0),
         As(kOrange, 2, kRound), As(kOrange, 2, kRound), As(kOrange, 2, kRound), Fs(0xFF494F57, 1.5, kRound),
         F(0xFFA0A0B0), As(kOrange, 2, kRound), F(0xFF101518), As(kOrange, 2, kRound), F(0xFF2A2B38),
         As(kOrange, 1.5, kRound), Fs(0xFF494F57, 1.5, kRound)},
        {"U16 20 128 92 8 8",
         "M24 20L120 20C124.4 20 128 23.6 128 28L128 84C128 88.4 124.4 92 120 92L24 92C19.6 92 16 88.4 16 "
         "84L16 28C16 "
         "23.6 19.6 20 24 20Z",
         "R28 34 60 74", "M28 34L60 34L60 74L28 74Z", "O38 40 50 52", "M70 40L92 40", "M70 50L104 50",
         "M70 60L96 60", "M70 70L112 70", "M32 74C32 62 37 56 44 56C51 56 56 62 56 74Z", "M98 78L103 83",
         "U100 30 116 42 2 2", "M103 83L112 74", "O4 8 16 20", "M132 10L140 18", "M4 96L20 96"});
    add(HvArt::ballTag, "ballTag", box(0, 0, 18.03, 19.28),
        {B(kWhite), B(kMid), B(kGrey), B(kGrey), B(kGrey), B(kGrey), A(), A(kOrangeAlt)},
        {"M2 1L12 1L17 6.5L17 18L2 18Z", "O8.5 3 11.5 6", "R4 8 15 9", "R4 11 13 12", "R4 14 11 15",
         "R4 16 9 17", "O11 12 16.5 17.5", "R13.5 12 14 17.5"});
    add(HvArt::basketball, "basketball", box(92.2, 171, 108.8, 187.6), {A()},
        {"M100.5 171A8.3 8.3 0 1 1 100.5 187.6A8.3 8.3 0 1 1 100.5 171ZM100.1 171.6L100.1 187L100.9 "
         "187L100.9 171.6Z"
         "M92.8 178.9L92.8 179.7L108.2 179.7L108.2 178.9Z"});
    add(HvArt::hvLogo, "hvLogo", box(0, 0, 1024, 1024),
        {F(0xFF101010), B(kWhite), F(0xFFFFB858), F(0xFFFFB858), B(kWhite), F(0xFFFFB858), B(kWhite), A(),
         B(kWhite), B(kWhite), B(kWhite), A(), B(kWhite), B(kWhite), B(kWhite), F(0xFF000000)},
        {"U32 32 992 992 160 160",
         "M512 150A362 362 0 1 1 512 874A362 362 0 1 1 512 150ZM512 190A322 322 0 1 0 512 834A322 322 0 1 0 "
         "512 190Z",
         "M412 230L512 180L612 230L612 260L512 210L412 260Z", "O250 300 290 340", "R300 380 360 660",
         "O734 300 774 340", "R440 380 500 660", "R360 490 440 550",
         "M540 380L600 380L650 580L700 380L760 380L680 660L620 660Z", "R300 700 500 730", "R540 700 760 730",
         "O472 760 552 840", "R509 760 515 840", "R472 797 552 803", "O200 500 230 530", "R300 870 724 880"});
    add(HvArt::bot, "bot", box(0, 0, 16, 16), {Bs(0xFFA0A0B0, 1.3, kRound, kRoundJoin)},
        {"M4 5.5L12 5.5C12.8 5.5 13.5 6.2 13.5 7L13.5 12C13.5 12.8 12.8 13.5 12 13.5L4 13.5C3.2 13.5 2.5 "
         "12.8 2.5 "
         "12L2.5 7C2.5 6.2 3.2 5.5 4 5.5ZM8 5.5L8 3.2M8 2.2L8 2.3M6 8.5L6.5 8.5M9.5 8.5L10 8.5M6 11L10 11"});
    add(HvArt::check, "check", box(256.1, 99, 267.3, 109.5), {A(kGreen)},
        {"M256.1 104.7L258 102.8L260.6 105.4L265.4 99.6L267.3 101.5L260.6 109.2Z"});
    add(HvArt::classicNationalBall, "classicNationalBall", box(0, 0, 48, 48), kClassicBallLayers,
        kClassicBall);
    add(HvArt::classicNumberBall, "classicNumberBall", box(0, 0, 48, 48), kClassicBallLayers, kClassicBall);
    add(HvArt::club, "club", box(0, 0, 64.5, 64.5), {B(kWhite), A()},
        {"M32.25 6L54 14L54 32C54 46 44 55 32.25 59C20.5 55 10.5 46 10.5 32L10.5 14Z",
         "M32.25 18L35.5 27L45 27L37.5 33L40.5 42.5L32.25 36.5L24 42.5L27 33L19.5 27L29 27Z"});
    add(HvArt::coin, "coin", box(0, 0, 72.18, 72.17), {A(0xFFFF9507), A(0xFFFF9507)},
        {"M36.09 4A32.085 32.085 0 1 1 36.09 68.17A32.085 32.085 0 1 1 36.09 4ZM36.09 10A26.085 26.085 0 1 0 "
         "36.09 "
         "62.17A26.085 26.085 0 1 0 36.09 10Z",
         "O16 16 56.18 56.17"});
    add(HvArt::coinDollar, "coinDollar", box(133.5, 125.9, 159, 149.9),
        {B(0xFFC47B10), B(0xFFC47B10), B(0xFFC47B10), B(0xFFC47B10), A(kGreen)},
        {"U134 143.6 150 149.6 2.5 2.5", "U134 137.9 150 143 2.5 2.5", "U134 132.2 150 137.3 2.5 2.5",
         "U134 126.5 150 131.6 2.5 2.5", "O148 132 158.5 142.5"});
    add(HvArt::coinEconomy, "coinEconomy", box(179, 349, 200.5, 370.5), {A(), B(kWhite)},
        {"O180 350 199.5 369.5", "R188.5 353 191 366.5"});
    add(HvArt::community, "community", box(25.88, 934.25, 65.62, 973.99), kPeopleLayers, kPeople);
    add(HvArt::courtOverview, "courtOverview", box(0, 0, 16, 16),
        {Bs(kLight, 1.2), Bs(kLight, 1.2), As(kOrange, 1.2, kRound)},
        {"M1.5 3.5L14.5 3.5L14.5 12.5L1.5 12.5Z", "M8 3.5L8 12.5", "M8 6A2 2 0 1 1 8 10A2 2 0 1 1 8 6Z"});
    add(HvArt::currentOffers, "currentOffers", box(0, 0, 128, 128), {A(), B(kWhite)},
        {"M20 64L64 20L108 20L108 64L64 108Z", "O84 36 96 48"});
    add(HvArt::draftScouting, "draftScouting", box(0, 0, 16, 16),
        {Bs(kLight, 1.5, kRound), As(kOrange, 1.8, kRound)},
        {"M7 2.5A4.5 4.5 0 1 1 7 11.5A4.5 4.5 0 1 1 7 2.5Z", "M10.3 10.3L14 14"});
    add(HvArt::ecoAttendance, "ecoAttendance", box(252.9, 106.7, 269.7, 123.7),
        {B(kWhite), B(kWhite), A(), A()},
        {"O258.8 107.5 263.8 112.5",
         "M255.5 122.8C255.5 117.5 258 114.5 261.3 114.5C264.6 114.5 267 117.5 267 122.8Z",
         "O264.5 108.5 268.5 112.5", "R253.5 119 256.5 123"});
    add(HvArt::ecoInfrastructure, "ecoInfrastructure", box(5.6, 183.5, 26.3, 196.5),
        {B(kWhite), A(), A(), B(kMid)},
        {"R7 188 17 196", "R19 184 20.5 196", "R14 184 26 185.5", "R10.5 191.5 13.5 196"});
    add(HvArt::ecoMerchandise, "ecoMerchandise", box(252.6, 133.7, 270, 147.2),
        {B(kWhite), B(kGrey), A(), B(kMid)},
        {"M256 136L259.5 134.2L262.8 136.2L266.2 134.2L269.6 136L269.6 140L267.5 140L267.5 146.8L255 "
         "146.8L255 "
         "140L253 140L253 136Z",
         "M259.5 134.2C260.5 135.8 262 136.6 262.8 136.2C263.6 136.6 265.2 135.8 266.2 134.2Z",
         "R260.5 139.5 265 144.5", "R255 145.8 267.5 146.8"});
    add(HvArt::ecoPlayerSalaries, "ecoPlayerSalaries", box(7.6, 109.3, 24.4, 126.4),
        {A(), B(kWhite), B(kWhite)},
        {"O16.5 117.5 24 125", "O10 110 15.5 115.5",
         "M8 125.5C8 120 10 117 12.75 117C15.5 117 17.5 120 17.5 125.5Z"});
    add(HvArt::ecoScouting, "ecoScouting", box(5.3, 159.6, 26.8, 172.1),
        {B(kWhite), B(kWhite), B(kWhite), B(kWhite), B(kWhite), B(kMid), B(kMid), A(), B(kGrey)},
        {"O6 164 14 172", "O18 164 26 172", "R13 165 19 168", "R7.5 160 12.5 165", "R19.5 160 24.5 165",
         "O8 166 12 170", "O20 166 24 170", "O9 166.5 10.5 168", "R14.5 160 17.5 161.5"});
    add(HvArt::ecoStaffSalaries, "ecoStaffSalaries", box(7.9, 131.7, 24.2, 151),
        {B(kWhite), B(kWhite), B(kGrey), B(kGrey), A(), A()},
        {"O12.5 132.5 18.5 138.5", "M9 150.5C9 144 11.5 140.5 15.5 140.5C19.5 140.5 22 144 22 150.5Z",
         "M13 140.8L15.5 143L15.5 140.5Z", "M18 140.8L15.5 143L15.5 140.5Z",
         "M15 143L16 143L16.8 148L15.5 149.5L14.2 148Z", "O19.5 145 24 149.5"});
    add(HvArt::ecoTvContract, "ecoTvContract", box(253.4, 157.1, 269.2, 173.9), {B(kWhite), B(kMid), A()},
        {"U254 160 268.5 170 1.5 1.5", "R258 170.5 264.5 173.5",
         "M257 157.5L261.3 160L265.5 157.5L265 157.1L261.3 159.2L257.5 157.1Z"});
    add(HvArt::firePlayer, "firePlayer", box(0, 0, 19.09, 15.02), {B(kWhite), B(kWhite), A()},
        {"O4 0.8 9 5.8", "M1 14.5C1 9.5 3.5 7 6.5 7C9.5 7 12 9.5 12 14.5Z",
         "M12.5 5.5L13.9 4.1L15.6 5.8L17.3 4.1L18.7 5.5L17 7.2L18.7 8.9L17.3 10.3L15.6 8.6L13.9 10.3L12.5 "
         "8.9L14.2 7.2Z"});
    add(HvArt::flag, "flag", box(85.2, 351, 103.2, 371.6), {A(), B(kWhite)},
        {"M88 352.5L102 356L88 359.5Z", "R86.5 351.5 88 371"});
    add(HvArt::forum, "forum", box(0, 0, 64.5, 64.5), {B(kWhite), B(kMid), A()},
        {"M8 10L44 10C46.2 10 48 11.8 48 14L48 34C48 36.2 46.2 38 44 38L20 38L12 46L12 38L8 38C5.8 38 4 36.2 "
         "4 34L4 "
         "14C4 11.8 5.8 10 8 10Z",
         "M52 24L58 24C59.1 24 60 24.9 60 26L60 44C60 45.1 59.1 46 58 46L56 46L56 52L50 46L34 46C32.9 46 32 "
         "45.1 32 "
         "44L32 42L48 42C50.2 42 52 40.2 52 38Z",
         "O13 21 19 27O23 21 29 27O33 21 39 27"});
    add(HvArt::gateReceipts, "gateReceipts", box(9.24, 9.12, 48.47, 48.35), {A(), B(kWhite)},
        {"M10 18L47.5 18L47.5 25A4 4 0 0 0 47.5 33L47.5 40L10 40L10 33A4 4 0 0 0 10 25Z", "R34 20 35.5 38"});
    add(HvArt::gmFinesRefund, "gmFinesRefund", box(9.38, 11.93, 43.57, 46.12),
        {A(), B(kWhite), B(kMid), B(kMid)},
        {"M12 20L20 12.5L20 17L30 17L30 23L20 23L20 27.5Z", "R22 24 42 45.5", "R25 29 39 31",
         "R25 35 36 37"});
    add(HvArt::gym, "gym", box(0, 0, 16, 16), {B(kWhite), B(kWhite), B(kLight), A()},
        {"U2 4.5 4.5 11.5 0.8 0.8", "U11.5 4.5 14 11.5 0.8 0.8", "R4.5 7.2 11.5 8.8",
         "U0.5 6 2 10 0.5 0.5U14 6 15.5 10 0.5 0.5"});
    add(HvArt::health, "health", box(0, 0, 16, 16),
        {Bs(kLight, 1.4, kRound, kRoundJoin), Bs(kLight, 1, kRound, kRoundJoin), A(), A()},
        {"M8 14L2.8 8.8C1.2 7.2 1.2 4.6 2.8 3C4.4 1.4 6.9 1.6 8 3.5C9.1 1.6 11.6 1.4 13.2 3C14.8 4.6 14.8 "
         "7.2 13.2 "
         "8.8Z",
         "M3.5 8L6 8L7 6L9 10L10 8L12.5 8", "R11.5 10 13 15", "R9.75 11.75 14.75 13.25"});
    add(HvArt::interestOnDebt, "interestOnDebt", box(11.2, 13.15, 41.92, 43.87), {B(kWhite), A()},
        {"O12 14 41 43", "M19 36L33 20L35 22L21 38ZO18 18 24 24O29 32 35 38"});
    add(HvArt::jersey, "jersey", box(0, 0, 16, 16), {B(kWhite), A()},
        {"M5 1.5L6.5 1.5C6.8 2.6 7.3 3.2 8 3.2C8.7 3.2 9.2 2.6 9.5 1.5L11 1.5L14.5 4L13 7L11.5 6.2L11.5 "
         "14.5L4.5 "
         "14.5L4.5 6.2L3 7L1.5 4Z",
         "R7.3 6.5 8.7 11.5"});
    add(HvArt::listLines, "listLines", box(0, 0, 16, 16), {B(kWhite), A(), B(kWhite)},
        {"R2 3 14 4.5", "R2 7.25 11 8.75", "R2 11.5 14 13"});
    add(HvArt::matchReplay, "matchReplay", box(0, 0, 16, 16), {B(kWhite), A()},
        {"M8 2A6 6 0 1 1 2.3 9.9L3.9 9.4A4.3 4.3 0 1 0 8 3.7Z", "M6.5 5.5L11 8L6.5 10.5Z"});
    add(HvArt::merchandise, "merchandise", box(10.39, 8.32, 50.07, 48), {B(kWhite), B(kGrey), A(), B(kMid)},
        {"M14 20L46 20L44 46L16 46Z", "M22 21L22 17A8 8 0 0 1 38 17L38 21L35 21L35 17A5 5 0 0 0 25 17L25 21Z",
         "O26 28 34 36", "R15.5 40 44.5 42"});
    add(HvArt::overExtensionTax, "overExtensionTax", box(14.58, 14.02, 42.88, 42.32), {B(kWhite), A()},
        {"M28.7 15L42 41.5L15.4 41.5Z", "R27.5 24 30 34O27.5 36 30 38.5"});
    add(HvArt::pickupGames, "pickupGames", box(0, 0, 128, 128), {A(), B(kWhite)},
        {"O36 50 92 106", "R30 22 98 30R40 30 42 44R63 30 65 44R86 30 88 44"});
    add(HvArt::playerAvatar, "playerAvatar", box(0, 0, 20.36, 20.36),
        {B(kWhite), B(kWhite), As(kOrange, 1.48, kRound, StrokeJoin::miter, 10)},
        {"O6.7 2.5 13.66 9.46", "M2.5 19.5C2.5 14.5 6 11.5 10.18 11.5C14.36 11.5 17.86 14.5 17.86 19.5Z",
         "M10.18 0.74A9.44 9.44 0 1 1 10.18 19.62A9.44 9.44 0 1 1 10.18 0.74Z"});
    add(HvArt::playerInjured, "playerInjured", box(12.762, 11.63, 28.63, 32.714),
        {B(kWhite), B(kWhite), B(kWhite), B(kWhite), B(kWhite), B(kWhite), A(), B(kMid), B(kGrey), A()},
        {"O17.5 12 23.5 18", "M15 26C15 21.5 17.2 19 20.5 19C23.8 19 26 21.5 26 26Z", "R13 20.5 15 26",
         "R26 20.5 28 26", "R16.5 26 19.5 32.5", "R21.5 26 24.5 32.5", "R20 13.5 21 16.5", "R16.5 26 24.5 28",
         "R15 25 26 26", "R19 14.5 22 15.5"});
    add(HvArt::playerLink, "playerLink", box(0, 0, 16.57, 17.41), {A(), A(), B(kWhite), B(kWhite)},
        {"M3.5 5.5L7.5 5.5A2.5 2.5 0 0 1 7.5 10.5L3.5 10.5A2.5 2.5 0 0 1 3.5 5.5ZM7.5 7L3.5 7A1 1 0 0 0 3.5 "
         "9L7.5 "
         "9A1 1 0 0 0 7.5 7Z",
         "M10 9L14 9A2.5 2.5 0 0 1 14 14L10 14A2.5 2.5 0 0 1 10 9ZM14 10.5L10 10.5A1 1 0 0 0 10 12.5L14 "
         "12.5A1 1 0 0 0 "
         "14 10.5Z",
         "O11.5 0.8 15 4.3", "M10 6.5C10 5.3 11.3 4.8 13.25 4.8C15.2 4.8 16.5 5.3 16.5 6.5Z"});
    add(HvArt::playerNickname, "playerNickname", box(0, 0, 18.81, 18.75),
        {Bs(kWhite, 1.3, kRound, kRoundJoin, 10), A(), A()},
        {"M9.4 2A3 3 0 1 1 9.4 8A3 3 0 1 1 9.4 2ZM3.5 17C3.5 12.5 6 10 9.4 10C12.8 10 15.3 12.5 15.3 17",
         "U11 12.5 18.3 16.5 1 1", "R1 14 4 15"});
    add(HvArt::playerNumber, "playerNumber", box(0, 0, 19.5, 19.74),
        {Bs(kWhite, 1.3, StrokeCap::butt, StrokeJoin::miter, 10), A(), A()},
        {"M6 1.5L7.8 1.5C8.1 2.7 8.8 3.4 9.75 3.4C10.7 3.4 11.4 2.7 11.7 1.5L13.5 1.5L18 4.5L16.2 8L14.5 "
         "7.2L14.5 "
         "18.2L5 18.2L5 7.2L3.3 8L1.5 4.5Z",
         "R7 8 9 15", "R10.5 8 12.5 15"});
    add(HvArt::playerQuote, "playerQuote", box(0, 0, 20.41, 18.5),
        {Bs(kWhite, 1.3, kRound, kRoundJoin, 10), A()},
        {"M3 1.5L17.4 1.5C18.3 1.5 19 2.2 19 3.1L19 11.9C19 12.8 18.3 13.5 17.4 13.5L8 13.5L4.5 17L4.5 "
         "13.5L3 "
         "13.5C2.1 13.5 1.4 12.8 1.4 11.9L1.4 3.1C1.4 2.2 2.1 1.5 3 1.5Z",
         "M6 5L9 5L9 8L7.5 10.5L6.3 10.5L7.2 8L6 8ZM11.4 5L14.4 5L14.4 8L12.9 10.5L11.7 10.5L12.6 8L11.4 "
         "8Z"});
    add(HvArt::playerSalaries, "playerSalaries", box(12.92, 15.7, 39.51, 42.29), {A(), B(kWhite)},
        {"O27 29 39 41", "R13.5 18 33 29"});
    add(HvArt::playerSalariesTransfers, "playerSalariesTransfers", box(6.73, 10.1, 41.71, 45.08),
        {B(kWhite), A(), B(kWhite)},
        {"O12 12 20 20", "M24 16L32 16L32 12.5L39 18L32 23.5L32 20L24 20Z",
         "M8 43C8 33 11.5 28 16 28C20.5 28 24 33 24 43Z"});
    add(HvArt::playerSell, "playerSell", box(0, 0, 16.29, 17.54), {B(kWhite), B(kWhite), A()},
        {"O3 0.8 8 5.8", "M0.8 16.5C0.8 11 3 8 5.5 8C8 8 10.2 11 10.2 16.5Z",
         "M10 9L13 9L15.5 11.5L12.5 14.5L10 12Z"});
    add(HvArt::pr, "pr", box(0, 0, 64, 64), {B(kWhite), A(), B(kMid)},
        {"M12 26L40 12L40 52L12 38Z",
         "M46 24L54 18L56 21L48 27ZM48 31L58 31L58 34L48 34ZM46 40L48 37L56 43L54 46Z", "R16 38 22 52"});
    add(HvArt::privateLeague, "privateLeague", box(0, 0, 64.5, 64.5), {Bs(kWhite, 2), B(kWhite), A(), A()},
        {"M18 10L46 10L46 24C46 32 40 38 32.25 38C24.5 38 18.5 32 18.5 24Z",
         "M29 38L35.5 38L35.5 48L42.5 48L42.5 53L22 53L22 48L29 48Z", "U38 40 58 56 2 2",
         "M42 40L42 35A6 6 0 0 1 54 35L54 40L51 40L51 35A3 3 0 0 0 45 35L45 40Z"});
    add(HvArt::promotionBonuses, "promotionBonuses", box(9.55, 13.6, 40.23, 44.28), {B(kWhite), A(), A()},
        {"R12 34 17 43R19 28 24 43R26 30 31 43", "M27.5 14.5L34 21L30.5 21L30.5 28L24.5 28L24.5 21L21 21Z",
         "M35.5 30L36.8 33.5L40 33.5L37.5 35.7L38.4 39L35.5 37L32.6 39L33.5 35.7L31 33.5L34.2 33.5Z"});
    add(HvArt::replay, "replay", box(0, 0, 23, 23), {B(kWhite), A()},
        {"M11.5 2A9.5 9.5 0 1 1 2.5 14.5L5.3 13.6A6.5 6.5 0 1 0 11.5 5ZM11.5 0L15.5 3.5L11.5 7Z",
         "M9.5 8L15.5 11.5L9.5 15Z"});
    add(HvArt::scouting, "scouting", box(10.23, 10.09, 46.78, 46.64),
        {B(kWhite), B(kWhite), B(kGrey), B(kGrey), A()},
        {"M24 11A13 13 0 1 1 24 37A13 13 0 1 1 24 11ZM24 14.5A9.5 9.5 0 1 0 24 33.5A9.5 9.5 0 1 0 24 14.5Z",
         "M33 32.5L35.5 30L46 40.5L43.5 43Z", "O21 17 27 23",
         "M17.5 31C17.5 27 20.5 25 24 25C27.5 25 30.5 27 30.5 31Z", "O15 16.5 18 19.5"});
    add(HvArt::searchScrimmages, "searchScrimmages", box(0, 0, 128, 128), {B(kWhite), B(kMid), A()},
        {"M14 24L44 14L74 24L74 56C74 76 60 90 44 98C28 90 14 76 14 56Z",
         "M58 34L84 26L110 34L110 60C110 78 98 90 84 96C70 90 58 78 58 60Z",
         "M86 76A14 14 0 1 1 86 104A14 14 0 1 1 86 76ZM86 82A8 8 0 1 0 86 98A8 8 0 1 0 86 82ZM95 100L99 "
         "96L114 "
         "111L110 115Z"});
    add(HvArt::staff, "staff", box(32.6, 939.8, 58, 965.2), kPeopleLayers, kPeople);
    add(HvArt::staffBonusesSeverance, "staffBonusesSeverance", box(13.33, 14.81, 44.81, 46.29),
        {B(kWhite), B(kWhite), A()},
        {"O20 16 28 24", "M15 44C15 34 18.5 28 24 28C29.5 28 33 34 33 44Z", "R31 32 44 45R30 28 44.5 32"});
    add(HvArt::staffFindReplacement, "staffFindReplacement", box(0, 0, 36, 36),
        {A(), B(kWhite), B(kWhite), A(), A()},
        {"M12 6L24 6L24 2.5L30 8L24 13.5L24 10L12 10Z", "O5 14 13 22",
         "M2 34C2 27 5 23.5 9 23.5C13 23.5 16 27 16 34Z", "O23 14 31 22",
         "M20 34C20 27 23 23.5 27 23.5C31 23.5 34 27 34 34Z"});
    add(HvArt::staffFire, "staffFire", box(0, 0, 36, 36), {B(kWhite), A(), B(kWhite), B(kMid)},
        {"O9 3 19 13", "M24 12L26 10L29 13L32 10L34 12L31 15L34 18L32 20L29 17L26 20L24 18L27 15Z",
         "M4 33C4 23.5 8.5 17 14 17C19.5 17 24 23.5 24 33Z", "M13 18L15 18L15.5 26L14 28L12.5 26Z"});
    add(HvArt::staffHireInternally, "staffHireInternally", box(0, 0, 36, 36),
        {B(kWhite), A(), B(kWhite), A()},
        {"O8 4 18 14", "R26 8 29 20R21.5 12.5 33.5 15.5", "M3 33C3 24 7 18 13 18C19 18 23 24 23 33Z",
         "M24 27L26 25L28.5 27.5L32.5 23.5L34.5 25.5L28.5 31.5Z"});
    add(HvArt::staffSalaries, "staffSalaries", box(10.05, 10.82, 44.32, 45.09),
        {B(kWhite), B(kWhite), A(), A()},
        {"O18 12 26 20", "M12 43C12 33 15.5 27 22 27C28.5 27 32 33 32 43Z", "O31 31 43 43",
         "R36 26.5 38 30.5"});
    add(HvArt::store, "store", box(0, 0, 16, 16), {A(), Bs(kLight, 1.3), Bs(kLight, 1.3)},
        {"M1.5 2.5L14.5 2.5L15 6L1 6Z", "M2.5 6L2.5 14.5L13.5 14.5L13.5 6",
         "M6.5 14.5L6.5 10L9.5 10L9.5 14.5"});
    add(HvArt::tactics, "tactics", box(6, 6, 30, 30), {B(kPale), A(), A(), B(kMid), A()},
        {"U7 7 29 29 2 2",
         "M10 10L11.5 8.5L14 11L16.5 8.5L18 10L15.5 12.5L18 15L16.5 16.5L14 14L11.5 16.5L10 15L12.5 12.5Z",
         "M23 18A4 4 0 1 1 23 26A4 4 0 1 1 23 18ZM23 20A2 2 0 1 0 23 24A2 2 0 1 0 23 20Z",
         "M12 22L20 14L21 15L13 23Z", "M19 12L22.5 11.5L22 15Z"});
    add(HvArt::tacticsBoard, "tacticsBoard", box(0, 0, 16, 16),
        {Bs(kLight, 1.2), B(kWhite), As(kOrange, 1.3, kRound)},
        {"M2 2L14 2L14 14L2 14Z", "O4 4.5 6.5 7O9.5 9 12 11.5", "M5 11L10.5 5.5M8 5.5L10.5 5.5L10.5 8"});
    add(HvArt::teamArenaNameChanges, "teamArenaNameChanges", box(11.24, 11.4, 45.27, 45.43),
        {B(kWhite), B(kMid), A()}, kArenaRename);
    add(HvArt::teamArenaNameChangesIt, "teamArenaNameChangesIt", box(11.24, 11.4, 45.27, 45.43),
        {B(kWhite), B(kMid), A(), A()}, {kArenaRename[0], kArenaRename[1], kArenaRename[2], "R12 12 17 14"});
    add(HvArt::trCourt, "trCourt", box(0, 0, 16, 16),
        {Bs(kLight, 1.2), As(kOrange, 1.2, kRound), As(kOrange, 1.2, kRound)},
        {"M1.5 2.5L14.5 2.5L14.5 13.5L1.5 13.5Z", "M1.5 6L4.5 6L4.5 10L1.5 10",
         "M14.5 6L11.5 6L11.5 10L14.5 10"});
    add(HvArt::transferMarket, "transferMarket", box(13.9, 17, 46.5, 41.1), kMarketLayers, kMarket);
    add(HvArt::transferMarketTight, "transferMarketTight", box(15.52, 17.68, 40.94, 39.53), kMarketLayers,
        kMarket);
    add(HvArt::transfers, "transfers", box(14.25, 14.63, 42.21, 42.59), kMarketLayers, kMarket);
    add(HvArt::tvContracts, "tvContracts", box(12.25, 10.89, 44.23, 42.87), {B(kWhite), A(), B(kMid)},
        {"U13 16 43.5 38 2.5 2.5", "U16 19 40.5 35 1.5 1.5", "R22 38 34 42"});
    add(HvArt::tvRadio, "tvRadio", box(0, 0, 16, 16),
        {As(kOrange, 1.3, kRound), Bs(kLight, 1.3), Bs(kLight, 1.3, kRound)},
        {"M5 1.5L8 4.5L11 1.5", "M1.5 4.5L14.5 4.5L14.5 13.5L1.5 13.5Z", "M12 7.5L12 7.6M12 10L12 10.1"});
    add(HvArt::votingResult, "votingResult", box(0, 0, 16, 16),
        {B(kWhite), B(kWhite), A(), Fs(0xFF808080, 1)},
        {"R2 9 5 14", "R6.5 6 9.5 14", "R11 3 14 14", "M1 14.5L15 14.5"});
    add(HvArt::weeklyStats, "weeklyStats", box(0, 0, 16, 16), {B(kWhite), B(kWhite), A(), B(kMid)},
        {"R2 10 4.5 14", "R5.5 7 8 14", "R9 4 11.5 14", "R12.5 8 15 14"});
    add(HvArt::whistle, "whistle", box(0, 0, 23, 23), {B(kWhite), A(), A()},
        {"M3 12A6 6 0 0 1 14 9L21 9L21 14L15 14A6 6 0 1 1 3 12Z", "O6 13 11 18", "R19 5 20.5 9"});
    return e;
}

std::array<HvArtData, hvArtCount> buildTable() {
    std::array<HvArtData, hvArtCount> table{};
    std::array<bool, hvArtCount> seen{};
    for (Entry& entry : entries()) {
        const auto i = std::size_t(entry.art);
        if (seen[i]) throw std::logic_error("HvArt: " + std::string(entry.data.name) + " is described twice");
        seen[i] = true;
        table[i] = std::move(entry.data);
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) throw std::logic_error("HvArt: art " + std::to_string(i) + " has no data");
    return table;
}

}  // namespace

const HvArtData& hvArtData(HvArt art) {
    static const std::array<HvArtData, hvArtCount> table = buildTable();
    return table[std::size_t(art)];
}

}  // namespace hv
