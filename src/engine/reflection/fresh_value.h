#pragma once
// A fresh value of a property's type for one copy between reflected objects; released
// unless the property kept it (an owning property takes the object over).
#include "mflect/property_info.h"
#include "mflect/type_info.h"

namespace Engine {

class FreshValue {
public:
    explicit FreshValue(const mflect::property_info& property)
        : type_(*property.value_type()),
          value_(type_.create_instance()),
          kept_(property.has_flag(mflect::property_info::flag_owning)) {}
    ~FreshValue() {
        if (!kept_) type_.destroy_instance(value_);
    }
    FreshValue(const FreshValue&) = delete;
    FreshValue& operator=(const FreshValue&) = delete;

    void** out() { return &value_; }
    void* get() const { return value_; }

private:
    const mflect::type_info& type_;
    void* value_;
    bool kept_;
};

}  // namespace Engine
