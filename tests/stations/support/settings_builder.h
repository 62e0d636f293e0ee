// Run settings for the passes' tests, written in metres as a user types them.
#pragma once

#include "stations/run_settings.h"

namespace sokuten::testing {

inline MarkRow Off() { return {RowMode::kNone, 0}; }
inline MarkRow Every(double intervalMetres) {
  return {RowMode::kEveryStation, intervalMetres * 1000};
}
inline MarkRow Given(double metres) { return {RowMode::kGiven, metres * 1000}; }

// Start N + P, interval I, the three rows.
inline RunSettings Settings(double n, double plusMetres, double intervalMetres, MarkRow text,
                            MarkRow circle, MarkRow tickBar) {
  RunSettings s;
  s.startNumber = n;
  s.plus = plusMetres * 1000;
  s.interval = intervalMetres * 1000;
  s.text = text;
  s.circle = circle;
  s.tickBar = tickBar;
  return s;
}

// The dialog's defaults: 0 + 0, 20 m, texts and circles every 100 m, ticks every station.
inline RunSettings DefaultSettings() {
  return Settings(0, 0, 20, Given(100), Given(100), Every(20));
}

}  // namespace sokuten::testing
