// SPDX-License-Identifier: MIT
#include "rule_model.h"

#include "support/reference_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rule_model {
namespace {

using testing_support::ReferenceNumber;

// Characters a player may type into each field, and the bound each is held to when left.
int LongestTyped(Field field) {
    switch (field) {
    case Field::Posts:
        return 3;
    case Field::Clans:
        return 6;
    case Field::Ratio:
        return 2;
    }
    return 0;
}

// Counts code points, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped,
// so a three-byte fullwidth digit counts once.
std::size_t Characters(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Each post adds five per cent to the defence; posts below none add nothing.
double Factor(const Battle& battle) {
    return std::max(battle.posts, 0.0) * 0.05 + 1.0;
}

// Rounds down before the post factor and not after it, so the strength may keep a fraction: 20
// clans at ratio 5 with 3 posts give 100 × 1.15, which comes out as 114.99999999999999.
double DefenceStrength(const Battle& battle) {
    return std::floor(battle.defClans * battle.defRatio) * Factor(battle);
}

// Past the largest double the rules are worked as in doubles of unbounded range: each step exactly enough in quad
// precision, whose 113 bits are wide enough that rounding them to a double's 53 bits rounds as a double would, then
// rounded to 53 bits while the exponent stays as it is.
using Quad = __float128;

Quad PowerOfTwo(int exponent) {
    Quad power = 1;
    for (; exponent > 0; --exponent) {
        power *= 2;
    }
    for (; exponent < 0; ++exponent) {
        power /= 2;
    }
    return power;
}

Quad Rounded(Quad x) {
    static const Quad kUp = PowerOfTwo(960);
    static const Quad kDown = PowerOfTwo(-960);
    int steps = 0; // of 2^960, to bring x within a double's normal range, where converting rounds it once
    for (; x > kUp || x < -kUp; ++steps) {
        x *= kDown;
    }
    for (; x != 0 && x < kDown && x > -kDown; --steps) {
        x *= kUp;
    }
    Quad rounded = static_cast<double>(x);
    for (; steps > 0; --steps) {
        rounded *= kUp;
    }
    for (; steps < 0; ++steps) {
        rounded *= kDown;
    }
    return rounded;
}

Quad Mul(Quad a, Quad b) {
    return Rounded(a * b);
}
Quad Div(Quad a, Quad b) {
    return Rounded(a / b);
}
Quad Sub(Quad a, Quad b) {
    return Rounded(a - b);
}

// Rounded down, or toward zero: past 2^53 a rounded value is whole already, and below it a double holds it.
Quad Floor(Quad x) {
    static const Quad kWhole = PowerOfTwo(53);
    if (x >= kWhole || x <= -kWhole) {
        return x;
    }
    if (x < 1 && x > -1) {
        return x < 0 ? -1 : 0;
    }
    return std::floor(static_cast<double>(x));
}
Quad Trunc(Quad x) {
    return x < 0 ? -Floor(-x) : Floor(x);
}

double Narrow(Quad x) {
    const Quad largest = std::numeric_limits<double>::max();
    return static_cast<double>(x > largest ? largest : x < -largest ? -largest : x);
}

// The defence where it passes the largest double.
Quad WideDefenceStrength(const Battle& battle) {
    return Mul(Floor(Mul(battle.defClans, battle.defRatio)), Factor(battle));
}

double AttackStrength(const Battle& battle, double attackers) {
    return std::floor(attackers * battle.attRatio);
}

} // namespace

bool KeyPasses(Field field, std::string_view text, char32_t key) {
    return key >= U'0' && key <= U'9' && Characters(text) < static_cast<std::size_t>(LongestTyped(field));
}

// An empty optional means the text stays as it is. Only the whole part is compared, so 366.9 posts
// stay while 367 becomes 366. Posts and clans have only an upper bound here, ratios only a lower
// one.
std::optional<std::string> BoundText(Field field, std::string_view text) {
    const double whole = std::floor(ReferenceNumber(text));
    switch (field) {
    case Field::Posts:
        return whole > 366 ? std::optional<std::string>("366") : std::nullopt;
    case Field::Clans:
        return whole > 100000 ? std::optional<std::string>("100000") : std::nullopt;
    case Field::Ratio:
        return whole < 1 ? std::optional<std::string>("1") : std::nullopt;
    }
    return std::nullopt;
}

double PostCeiling(double clans) {
    if (clans <= 0) {
        return 0;
    }
    // 54 clans give 50 + 2 = 52, and 55 give 52.23, cut to 52. At fifty or fewer a fraction passes
    // through uncut.
    return clans > 50 ? std::floor(50 + std::sqrt(clans - 50)) : clans;
}

Battle ReadBattle(std::string_view posts, std::string_view defClans, std::string_view attClans,
                  std::string_view defRatio, std::string_view attRatio) {
    // The values must follow the member order of Battle; all are doubles, so a swapped pair would
    // still compile.
    return {ReferenceNumber(posts), ReferenceNumber(defClans), ReferenceNumber(attClans), ReferenceNumber(defRatio),
            ReferenceNumber(attRatio)};
}

bool Complete(const Battle& battle) {
    return std::floor(battle.defClans) >= 1 && std::floor(battle.attClans) >= 1 && std::floor(battle.defRatio) >= 1 &&
           std::floor(battle.attRatio) >= 1;
}

// The defenders hold only with the greater strength; a tie goes to the attackers. Worked in doubles, or where a
// strength passes the largest double, in doubles of unbounded range, the count then held to the largest double.
Outcome Fight(const Battle& battle) {
    const double defence = DefenceStrength(battle);
    const double attack = AttackStrength(battle, battle.attClans);
    const Outcome outcome = defence > attack
                                ? Outcome{true, std::trunc((defence - attack) / battle.defRatio / Factor(battle))}
                                : Outcome{false, std::trunc((attack - defence) / battle.attRatio)};
    if (std::isfinite(outcome.survivors)) {
        return outcome;
    }
    const Quad wideDefence = WideDefenceStrength(battle);
    const Quad wideAttack = Floor(Mul(battle.attClans, battle.attRatio));
    const Quad survivors = wideDefence > wideAttack
                               ? Trunc(Div(Div(Sub(wideDefence, wideAttack), battle.defRatio), Factor(battle)))
                               : Trunc(Div(Sub(wideAttack, wideDefence), battle.attRatio));
    return {wideDefence > wideAttack, Narrow(survivors)};
}

bool AttackersWin(const Battle& battle, double attackers) {
    const double ratio = std::floor(battle.attRatio) < 1 ? 1 : battle.attRatio;
    const double margin = std::trunc((std::floor(attackers * ratio) - DefenceStrength(battle)) / ratio);
    if (std::isfinite(margin)) {
        return margin >= 1;
    }
    // A strength past the largest double: worked in doubles of unbounded range.
    return Trunc(Div(Sub(Floor(Mul(attackers, ratio)), WideDefenceStrength(battle)), ratio)) >= 1;
}

double SearchStart(const Battle& battle) {
    const double ratio = std::floor(battle.attRatio) < 1 ? 1 : battle.attRatio;
    const double start = std::max(std::floor(DefenceStrength(battle) / ratio + 1), 1.0);
    if (std::isfinite(start)) {
        return start;
    }
    const Quad wideStart = Floor(Rounded(Div(WideDefenceStrength(battle), ratio) + 1));
    return wideStart < 1 ? 1 : Narrow(wideStart);
}

// Names match exactly, case included; any other text gets 1 and no error.
int RaceRatio(bool defence, std::string_view race) {
    if (race == "Lizard") {
        return defence ? 10 : 30;
    }
    if (race == "Birdmen") {
        return defence ? 5 : 1;
    }
    if (race == "Fascist") {
        return defence ? 5 : 15;
    }
    return 1;
}

} // namespace rule_model
