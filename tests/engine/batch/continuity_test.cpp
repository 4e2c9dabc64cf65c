// Setting each statement's closing balance against the next one's opening
// balance, within one account, in period order.
#include "batch/continuity.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

using namespace std::chrono;

std::optional<StatementAccount> account(std::string printed, std::string digits, bool masked = false) {
  return StatementAccount{std::move(printed), std::move(digits), masked};
}

// Amounts are given in cents: 120000 with scale 2 is 1200.00. The printed text is passed
// separately and nothing checks that the two agree.
PrintedBalance balance(std::string printed, long long cents) { return {std::move(printed), Decimal{cents, 2}}; }

// Builds a statement that covers one whole calendar month of 2024. The period is always filled in,
// so tests that need a statement without one clear it afterwards.
NamedStatement month_statement(std::string name, std::optional<StatementAccount> acct, unsigned month,
                               std::optional<PrintedBalance> opening, std::optional<PrintedBalance> closing) {
  const year_month ym = year{2024} / std::chrono::month{month};
  return {std::move(name),
          {.account = std::move(acct),
           .period = StatementPeriod{ym / 1, year_month_day{ym / last}},
           .balances = {std::move(opening), std::move(closing)}}};
}

// Flattens a check into one line, "account from>to closing/opening VERDICT", followed by " gap "
// and a name for each missing statement. A balance that is absent shows as "-".
std::string summary(const ContinuityCheck& c) {
  std::string gap;
  for (const auto& g : c.gap) gap += " gap " + g;
  return c.account + " " + c.from + ">" + c.to + " " + c.closing.value_or("-") + "/" + c.opening.value_or("-") + " " +
         std::string(verdict_name(c.verdict)) + gap;
}

std::vector<std::string> summaries(const std::vector<NamedStatement>& statements) {
  std::vector<std::string> out;
  // The order of the checks is kept, so the tests also pin the order in which pairs are reported.
  for (const auto& c : check_continuity(statements)) out.push_back(summary(c));
  return out;
}

TEST(Continuity, PairsStatementsInPeriodOrderWithinEachAccount) {
  const auto a = account("41235678", "41235678");
  const auto b = account("DE89 3704", "DE893704");
  // Names sort apart from periods, and the two accounts interleave.
  const std::vector<NamedStatement> folder{
      month_statement("a_mar.pdf", a, 3, balance("1,200.00", 120000), balance("1,300.00", 130000)),
      month_statement("b_feb.pdf", b, 2, balance("5,00", 500), balance("7,00", 700)),
      month_statement("a_jan.pdf", a, 1, balance("1,000.00", 100000), balance("1,100.00", 110000)),
      month_statement("b_jan.pdf", b, 1, balance("3,00", 300), balance("5,00", 500)),
      month_statement("a_feb.pdf", a, 2, balance("1,100.00", 110000), balance("1,250.00", 125000)),
  };
  // Three statements of one account give two pairs and two of the other give one; nothing pairs
  // across accounts. February closes at 1,250.00 and March opens at 1,200.00, hence the mismatch.
  EXPECT_EQ(summaries(folder), (std::vector<std::string>{
                                   "41235678 a_jan.pdf>a_feb.pdf 1,100.00/1,100.00 TIE",
                                   "41235678 a_feb.pdf>a_mar.pdf 1,250.00/1,200.00 MISMATCH",
                                   "DE89 3704 b_jan.pdf>b_feb.pdf 5,00/5,00 TIE",
                               }));
}

TEST(Continuity, AGapKeepsTheVerdictItsAmountsGive) {
  const auto a = account("41235678", "41235678");
  const std::vector<NamedStatement> folder{
      month_statement("mar.pdf", a, 3, balance("1.00", 100), balance("2.00", 200)),
      month_statement("jun.pdf", a, 6, balance("2.00", 200), balance("3.00", 300)),
  };
  // April and May are missing between the two. The equal amounts still give TIE, and the months
  // are listed beside the verdict instead of changing it.
  EXPECT_EQ(summaries(folder),
            std::vector<std::string>{"41235678 mar.pdf>jun.pdf 2.00/2.00 TIE gap 2024-04 gap 2024-05"});
}

TEST(Continuity, MaskedAndMissingAccountsJoinTheOnlyAccountTheyCanBe) {
  const std::vector<NamedStatement> folder{
      month_statement("jan.pdf", account("41235678", "41235678"), 1, std::nullopt, balance("2.00", 200)),
      month_statement("feb.pdf", account("XXXX5678", "5678", true), 2, balance("2.00", 200), balance("3.00", 300)),
      month_statement("mar.pdf", std::nullopt, 3, balance("3.00", 300), std::nullopt),
  };
  // "5678" is the end of the only full account in the folder, and the statement without an account
  // has no other to belong to. Each pair carries the account as its earlier statement prints it,
  // so the second one shows the masked form.
  EXPECT_EQ(summaries(folder), (std::vector<std::string>{"41235678 jan.pdf>feb.pdf 2.00/2.00 TIE",
                                                         "XXXX5678 feb.pdf>mar.pdf 3.00/3.00 TIE"}));
}

TEST(Continuity, NoPairingWhereTheAccountOrThePeriodIsUncertain) {
  const std::vector<NamedStatement> folder{
      month_statement("a.pdf", account("11115678", "11115678"), 1, std::nullopt, balance("2.00", 200)),
      month_statement("b.pdf", account("22225678", "22225678"), 2, balance("2.00", 200), std::nullopt),
      // Could be either account, or (without an account) of neither alone.
      month_statement("c.pdf", account("XXXX5678", "5678", true), 3, balance("2.00", 200), std::nullopt),
      month_statement("d.pdf", std::nullopt, 4, balance("2.00", 200), std::nullopt),
  };
  // Both full accounts end in 5678, so c.pdf fits either, and its opening 2.00 matching a.pdf's
  // closing must not tip the choice. The two full accounts differ and do not pair with each other
  // either.
  EXPECT_TRUE(summaries(folder).empty());
  // A copy of a statement, and a document that prints no balance, are no sequence.
  const auto a = account("11115678", "11115678");
  // Both copies cover January, so neither follows the other, although the closing 2.00 and the
  // opening 1.00 could be compared.
  EXPECT_TRUE(summaries({month_statement("jan.pdf", a, 1, balance("1.00", 100), balance("2.00", 200)),
                         month_statement("jan copy.pdf", a, 1, balance("1.00", 100), balance("2.50", 250)),
                         month_statement("report.pdf", std::nullopt, 2, std::nullopt, std::nullopt)})
                  .empty());
  // With its period cleared and no statement number set, nothing says whether this statement comes
  // before or after a.pdf.
  NamedStatement undated = month_statement("e.pdf", account("11115678", "11115678"), 5, std::nullopt, std::nullopt);
  undated.facts.period.reset();
  EXPECT_TRUE(summaries({folder[0], undated}).empty());
}

TEST(Continuity, StatementNumbersOrderStatementsThatPrintNoPeriod) {
  const auto a = account("41235678", "41235678");
  // The month passed here is only a filler and is cleared at once, so the number alone can order
  // the statements. Balances are given in whole units and scaled to cents: 4 becomes 400 with
  // scale 2.
  auto numbered = [&](std::string name, int number, long long opening, long long closing) {
    NamedStatement s = month_statement(std::move(name), a, 1, balance(std::to_string(opening), opening * 100),
                                       balance(std::to_string(closing), closing * 100));
    s.facts.period.reset();
    s.facts.number = StatementNumber{2024, number};
    return s;
  };
  // By number the order is y (2), z (3), x (5), which neither the names nor the list follows.
  // Number 4 is absent, so the last pair reports the gap "4/2024" and still ties, 4 against 4.
  const std::vector<NamedStatement> folder{numbered("x.pdf", 5, 4, 5), numbered("y.pdf", 2, 1, 2),
                                           numbered("z.pdf", 3, 2, 4)};
  EXPECT_EQ(summaries(folder),
            (std::vector<std::string>{"41235678 y.pdf>z.pdf 2/2 TIE", "41235678 z.pdf>x.pdf 4/4 TIE gap 4/2024"}));
}

}  // namespace
}  // namespace pallix::engine
