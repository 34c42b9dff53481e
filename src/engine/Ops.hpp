#pragma once
// Named operations: components publish their public operations by name so buttons, animation events
// and the script driver can call them ("ScreenMap.Attack", "Player.TeethAttack"). Each component
// class keeps one static table, built on first use, and returns it from Component::GetOps().
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// Arguments of a call, as text (from a script line or a configured button); operations parse them.
struct OpArgs {
    std::vector<std::string> values;
    size_t size() const { return values.size(); }
    int Int(size_t i, int def = 0) const;
    float Float(size_t i, float def = 0) const;
    std::string Str(size_t i, const std::string& def = "") const;
};

using OpFn = std::function<void(Component&, const OpArgs&)>;
using OpTable = std::unordered_map<std::string, OpFn>;

// Adapters from member functions to table entries.
template <class T>
OpFn Op(void (T::*fn)()) {
    return [fn](Component& c, const OpArgs&) { (static_cast<T&>(c).*fn)(); };
}
template <class T>
OpFn Op(void (T::*fn)(int)) {
    return [fn](Component& c, const OpArgs& a) { (static_cast<T&>(c).*fn)(a.Int(0)); };
}
template <class T>
OpFn Op(void (T::*fn)(float)) {
    return [fn](Component& c, const OpArgs& a) { (static_cast<T&>(c).*fn)(a.Float(0)); };
}
template <class T>
OpFn Op(void (T::*fn)(bool)) {
    return [fn](Component& c, const OpArgs& a) {
        (static_cast<T&>(c).*fn)(a.Int(0) != 0 || a.Str(0) == "true");
    };
}
template <class T>
OpFn Op(void (T::*fn)(const std::string&)) {
    return [fn](Component& c, const OpArgs& a) { (static_cast<T&>(c).*fn)(a.Str(0)); };
}
template <class T>
OpFn Op(void (T::*fn)(std::string)) {
    return [fn](Component& c, const OpArgs& a) { (static_cast<T&>(c).*fn)(a.Str(0)); };
}

// "Component.Operation" split at the first dot; false when there is no dot.
bool SplitBinding(std::string_view binding, std::string& type, std::string& op);

}  // namespace engine
