// A column of shares of one whole ("% of net assets", "% de l'actif net",
// "Anteil am Fondsvermögen"): each row's share is its amount over the same
// whole, so the shares add up the way the amounts do, where a rate or a price
// per unit never does.
#pragma once

#include <string>

namespace pallix::engine {

bool says_share_of_whole(const std::string& header);

// "Share capital", "Share premium", "Treasury shares": the equity the shares
// stand for, an amount like any other, for all that "share" names a rate elsewhere.
bool names_share_capital(const std::string& header);

}  // namespace pallix::engine
