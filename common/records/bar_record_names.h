// The bar record that bar-bending drawings store on a bar group: its attribute
// names in their order, and the attribute count a host reports for it.
#pragma once

#include <array>

#include "common/host/document.h"

namespace cad {

inline constexpr const char* kAttrSymbol = "種別記号";
inline constexpr const char* kAttrNumber1 = "種別数字1";
inline constexpr const char* kAttrNumber2 = "種別数字2";
inline constexpr const char* kAttrCount = "本数";
inline constexpr const char* kAttrDiameter = "鉄筋径";
inline constexpr const char* kAttrLength = "長さ";
inline constexpr const char* kAttrAverage = "平均長";
inline constexpr const char* kAttrSymbol2 = "種別記号2";
inline constexpr const char* kAttrWelds = "圧接個数";

// Index order of the nine attributes as creation writes them.
inline constexpr std::array<const char*, 9> kBarRecordAttributes = {
    kAttrSymbol, kAttrNumber1, kAttrNumber2, kAttrCount, kAttrDiameter,
    kAttrLength, kAttrAverage, kAttrSymbol2, kAttrWelds};

// 8 on the host versions that report one attribute more than stored, else 7: the
// count of a record without its last two attributes.
inline int BaseAttributeCount(Application& app) {
  return addsHostAttribute(app.getversion()) ? 8 : 7;
}

}  // namespace cad
