#pragma once
// The values lent, during one read of a document, to the properties that copy them: a value
// given back is reset and lent again, so that reading a value or an element of an array costs
// no allocation. The pool deletes its values with itself.
#include <cstddef>
#include <utility>
#include <vector>

namespace mflect {

class type_info;

class value_pool {
public:
    value_pool() = default;
    value_pool(const value_pool&) = delete;
    value_pool& operator=(const value_pool&) = delete;
    ~value_pool();

    // A value of the type holding the type's default value.
    void* borrow(const type_info& type);
    // Takes back a value borrowed from this pool; never fails.
    void give_back(const type_info& type, void* value);

private:
    std::vector<std::pair<const type_info*, void*>> spare_;
    std::size_t lent_ = 0;
};

// A value borrowed from a pool for as long as this lives.
class borrowed_value {
public:
    borrowed_value(value_pool& pool, const type_info& type)
        : pool_(pool), type_(type), value_(pool.borrow(type)) {}
    ~borrowed_value() { pool_.give_back(type_, value_); }
    borrowed_value(const borrowed_value&) = delete;
    borrowed_value& operator=(const borrowed_value&) = delete;

    void* get() const { return value_; }

private:
    value_pool& pool_;
    const type_info& type_;
    void* value_;
};

}  // namespace mflect
