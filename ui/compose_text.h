// The composer's parts of the answer of "検証" in Japanese: "作法", the
// house rules a draft breaks, and where the logic solver stalls.
#pragma once

#include <string>
#include <vector>

#include "compose/house_rules.h"
#include "compose/repairs.h"
#include "compose/stalls.h"
#include "model/board.h"

namespace ui {

// The rule's name, as the box lists it. Precondition: none.
const char* HouseRuleNameJa(compose::HouseRule rule);

// "作法" on a line of its own and then a line per rule broken, with its
// count and its first cells as (行, 列) (the size rule names the size
// instead); "作法: 守られています" when none is. Precondition: findings
// come from CheckHouseRules of b.
std::string HouseRulesJa(const std::vector<compose::RuleFinding>& findings, const model::Board& b);

// The cells that need a trial and the hardest parts, each by its first
// cell, its size and the technique it needs; "" when nothing stalls and
// no part needs more than the simplest techniques. At most maxParts parts.
// Precondition: none.
std::string StallsJa(const compose::StallReport& report, size_t maxParts = 3);

// A repair's changes, a line per cell altered: "(2, 1) 横の和 3 → 4", or
// "(5, 6) を黒マスに（縦の和 7，横の和 9）" for a cell made black.
// Precondition: none.
std::string RepairJa(const compose::Repair& repair);

}  // namespace ui
