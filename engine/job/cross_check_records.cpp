/*
 * Builds one flat JSON array from both kinds of check, continuity entries first and same-figure
 * entries after them, each group in the order it was given. The kind key in each object tells a
 * reader which of the two shapes it holds.
 */
#include "job/cross_check_records.h"

#include "pallix_json/engine_answer_keys.h"

namespace pallix::engine {

json::Array cross_check_records(const std::vector<ContinuityCheck>& continuity,
                                const std::vector<SameFigureCheck>& same_figures) {
  namespace key = engine_answer;
  json::Array out;
  for (const ContinuityCheck& c : continuity) {
    json::Object o{{key::kKind, key::kContinuityKind}};
    // A missing key, not null or an empty string, tells the reader that the account, a balance or
    // a gap is absent.
    if (!c.account.empty()) o[key::kAccount] = c.account;
    o[key::kFrom] = c.from;
    o[key::kTo] = c.to;
    if (c.closing) o[key::kClosing] = *c.closing;
    if (c.opening) o[key::kOpening] = *c.opening;
    o[key::kVerdict] = verdict_name(c.verdict);
    if (!c.gap.empty()) {
      json::Array gap;
      for (const std::string& period : c.gap) gap.emplace_back(period);
      o[key::kGap] = std::move(gap);
    }
    out.emplace_back(std::move(o));
  }
  for (const SameFigureCheck& c : same_figures) {
    json::Array values;
    for (const std::string& v : c.values) values.emplace_back(v);
    // The year goes out as a string, so 2024 becomes "2024".
    out.emplace_back(json::Object{{key::kKind, key::kSameFigureKind},
                                  {key::kLabel, c.label},
                                  {key::kFrom, c.from},
                                  {key::kTo, c.to},
                                  {key::kPeriod, std::to_string(c.year)},
                                  {key::kValues, std::move(values)},
                                  {key::kVerdict, verdict_name(c.verdict)}});
  }
  return out;
}

}  // namespace pallix::engine
