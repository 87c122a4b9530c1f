// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The calculator's rules, written out a second time from the rule book and apart from the code under test, so that
// a fault in that code is not also in the expectations the fuzzer checks it against. Numbers are read with the
// plain reference reader.
namespace rule_model {

enum class Field { Posts, Clans, Ratio };

// Whether a typed character goes into a field that holds `text`: digits only, while the field is short enough.
bool KeyPasses(Field field, std::string_view text, char32_t key);

// The text a field is rewritten to when it is left holding `text`, if it is out of its bound.
std::optional<std::string> BoundText(Field field, std::string_view text);

// The posts a planet with this many defending clans has at most.
double PostCeiling(double clans);

struct Battle {
    double posts;
    double defClans;
    double attClans;
    double defRatio;
    double attRatio;
};

// The five fields as the rules read them, with the program's clamp for values beyond any field.
Battle ReadBattle(std::string_view posts, std::string_view defClans, std::string_view attClans,
                  std::string_view defRatio, std::string_view attRatio);

// Whether every count and ratio is at least one whole unit, so that a battle can be fought.
bool Complete(const Battle& battle);

struct Outcome {
    bool defenderHolds;
    double survivors;
};
Outcome Fight(const Battle& battle);

// Whether this many attacking clans win with at least one clan left.
bool AttackersWin(const Battle& battle, double attackers);
// Where the search for the fewest winning attackers starts.
double SearchStart(const Battle& battle);

// The races a race box lists.
inline constexpr std::array<std::string_view, 11> kRaces = {
    "Fed", "Lizard", "Birdmen", "Fascist", "Privateer", "Cyborg", "Crystal", "Empire", "Robot", "Rebel", "Colonial",
};

// The ratio a race brings to its side: Lizards 10 and 30, Birdmen 5 and 1, Fascists 5 and 15, others 1.
int RaceRatio(bool defence, std::string_view race);

} // namespace rule_model
