/*
 * Lends objects by type record: borrow reuses a spare of the type when it can be reset and creates
 * one otherwise, and give_back makes the object a spare again.
 */
#include "mflect/value_pool.h"

#include "mflect/type_info.h"

namespace mflect {

value_pool::~value_pool() {
    for (const auto& [type, value] : spare_) type->destroy_instance(value);
}

void* value_pool::borrow(const type_info& type) {
    // Room for every value lent, so that giving one back never allocates.
    spare_.reserve(spare_.size() + lent_ + 1);
    for (std::size_t i = spare_.size(); i-- > 0;) {
        if (spare_[i].first != &type) continue;
        void* value = spare_[i].second;
        // Order among spares is irrelevant, so the last one fills the gap and nothing else moves.
        spare_[i] = spare_.back();
        spare_.pop_back();
        if (type.reset_instance(value)) {
            ++lent_;
            return value;
        }
        type.destroy_instance(value);
        break;
    }
    void* value = type.create_instance();
    ++lent_;
    return value;
}

void value_pool::give_back(const type_info& type, void* value) {
    --lent_;
    spare_.emplace_back(&type, value);
}

}  // namespace mflect
