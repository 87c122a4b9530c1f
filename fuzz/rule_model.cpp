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

// The defence where it passes the largest double.
long double WideDefenceStrength(const Battle& battle) {
    // The cast has to be on an operand; a product formed in doubles would already be infinite
    // before it was widened.
    return std::floor(static_cast<long double>(battle.defClans) * battle.defRatio) * Factor(battle);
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
// strength passes the largest double, in long doubles, the count then held to the largest double.
Outcome Fight(const Battle& battle) {
    const double defence = DefenceStrength(battle);
    const double attack = AttackStrength(battle, battle.attClans);
    // The order of the divisions matters: a lead of 367.5 at ratio 50 and factor 1.05 ends just
    // below 7 and truncates to 6, while dividing by the factor first gives 7.
    const Outcome outcome = defence > attack
                                ? Outcome{true, std::trunc((defence - attack) / battle.defRatio / Factor(battle))}
                                : Outcome{false, std::trunc((attack - defence) / battle.attRatio)};
    if (std::isfinite(outcome.survivors)) {
        return outcome;
    }
    const long double wideFactor = Factor(battle);
    const long double wideDefence = WideDefenceStrength(battle);
    const long double wideAttack = std::floor(static_cast<long double>(battle.attClans) * battle.attRatio);
    const long double survivors = wideDefence > wideAttack
                                      ? std::trunc((wideDefence - wideAttack) / battle.defRatio / wideFactor)
                                      : std::trunc((wideAttack - wideDefence) / battle.attRatio);
    const long double largest = std::numeric_limits<double>::max();
    // The winner is decided anew, since two infinite strengths compare as a tie. Clamping comes
    // before the cast because narrowing an out-of-range value is undefined.
    return {wideDefence > wideAttack, static_cast<double>(std::clamp(survivors, -largest, largest))};
}

bool AttackersWin(const Battle& battle, double attackers) {
    const double ratio = std::floor(battle.attRatio) < 1 ? 1 : battle.attRatio;
    const double margin = std::trunc((std::floor(attackers * ratio) - DefenceStrength(battle)) / ratio);
    // Only infinity less infinity needs the wider path; a single infinite strength still compares
    // correctly with 1.
    if (!std::isnan(margin)) {
        return margin >= 1;
    }
    // Both strengths past the largest double: worked in long doubles.
    const long double wideDefence = WideDefenceStrength(battle);
    return std::trunc((std::floor(static_cast<long double>(attackers) * ratio) - wideDefence) / ratio) >= 1;
}

double SearchStart(const Battle& battle) {
    const double ratio = std::floor(battle.attRatio) < 1 ? 1 : battle.attRatio;
    // This is a starting point, not the answer: strength 2000 at ratio 30 gives 67, yet 67 clans
    // leave no survivor and 68 are needed.
    const double start = std::max(std::floor(DefenceStrength(battle) / ratio + 1), 1.0);
    if (std::isfinite(start)) {
        return start;
    }
    const long double wideDefence = WideDefenceStrength(battle);
    const long double wideStart = std::max(std::floor(wideDefence / ratio + 1), 1.0L);
    return static_cast<double>(std::min(wideStart, static_cast<long double>(std::numeric_limits<double>::max())));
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
