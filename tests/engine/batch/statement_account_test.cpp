// Reading which account a statement is of, and matching masked forms.
#include "batch/statement_account.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

TEST(StatementAccount, ReadsTheAccountAsPrinted) {
  const struct {
    std::string line;
    // What the account is matched by. Despite the name it keeps an IBAN's letters; spaces and
    // masking characters are left out, so "XXXX1234" gives "1234".
    std::string printed;  // empty: none read
    std::string digits;
  } cases[] = {
      {"Girokonto IBAN DE89 3704 0044 0532 0130 00", "DE89 3704 0044 0532 0130 00", "DE89370400440532013000"},
      {"IBAN: GB29NWBK60161331926819 BIC NWBKGB2L", "GB29NWBK60161331926819", "GB29NWBK60161331926819"},
      {"Account number 41235678 Sort code 20-45-77", "41235678", "41235678"},
      {"Kontonummer: 0532013000", "0532013000", "0532013000"},
      {"Card ending XXXX1234", "XXXX1234", "1234"},
      {"Account \u20265678", "\u20265678", "5678"},
      {"Account number ****9012", "****9012", "9012"},
      // A word shaped like an IBAN whose check digits fail is not one.
      {"Reference DE12 3704 0044 0532 0130 00", "", ""},
      {"Kontoauszug 3/2024", "", ""},
  };
  for (const auto& c : cases) {
    const auto account = read_statement_account({c.line});
    // A missing account is compared as an empty string, so the cases that expect none need no
    // branch of their own.
    EXPECT_EQ(account ? account->printed : "", c.printed) << c.line;
    EXPECT_EQ(account ? account->digits : "", c.digits) << c.line;
  }
}

TEST(StatementAccount, MaskedFormsMatchTheAccountTheyEnd) {
  const StatementAccount full{"41235678", "41235678", false};
  // The printed form contains 5678 but the digits end in 5679, so a match made on the printed text
  // would wrongly join it to the tail.
  const StatementAccount other{"99995678x", "99995679", false};
  const StatementAccount tail{"XXXX5678", "5678", true};
  EXPECT_TRUE(same_account(full, tail));
  // Asked both ways round, since callers may hold the masked form on either side.
  EXPECT_TRUE(same_account(tail, full));
  EXPECT_FALSE(same_account(other, tail));
  EXPECT_FALSE(same_account(full, other));
  EXPECT_TRUE(same_account(full, full));
}

}  // namespace
}  // namespace pallix::engine
