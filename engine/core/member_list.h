#pragma once
// The list a system keeps of the components registered with it: each member once, in the order
// it joined (the order systems run their members in).
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
void AddMember(std::vector<T*>& members, T* member) {
    if (member && std::find(members.begin(), members.end(), member) == members.end()) members.push_back(member);
}

template <class T>
void RemoveMember(std::vector<T*>& members, const T* member) {
    members.erase(std::remove(members.begin(), members.end(), member), members.end());
}

}  // namespace engine
