// The JSON writer for plain records: compact text with members in declaration order.
#pragma once

#include <string>

#include "platform/data/FieldList.h"

namespace engine {

template <Record R>
std::string RecordToJson(const R& record) {
    return DumpJson(FieldList<R>::WriteObject(record));
}

}  // namespace engine
