/*
 * Looks up a member by key, yielding null for non-objects and missing keys.
 */
#include "pallix_json/json.h"

namespace pallix::json {

const Value* Value::find(std::string_view key) const {
  const Object* o = as_object();
  if (!o) return nullptr;
  auto it = o->find(key);
  return it == o->end() ? nullptr : &it->second;
}

}  // namespace pallix::json
