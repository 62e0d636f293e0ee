// What a user side keeps of a session for its transcript: the dialogs shown and how
// each last read, so that what handlers changed between two waits gets listed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/form.h"
#include "common/user/transcript.h"

namespace cad {

class SessionRecord {
 public:
  // `transcript` may be nullptr: the dialogs shown are still kept.
  explicit SessionRecord(Transcript* transcript) : transcript_(transcript) {}

  void formShown(const Form& form);
  void formHidden(const Form& form);
  // Before each wait: lists the controls of shown dialogs that changed since they were
  // last listed (what handlers filled in between two waits): a changed control with its
  // line, one that came into view marked "(shown)", one that went out of view "hidden".
  void beforeWait();
  // What the last beforeWait listed as changed in a dialog: none when nothing changed.
  const std::vector<std::string>& changes(const Form& form) const;

  // The dialogs shown, in the order they were first shown.
  const std::vector<const Form*>& shownForms() const { return shownForms_; }
  // nullptr when the session keeps no transcript.
  Transcript* transcript() const { return transcript_; }

 private:
  Transcript* transcript_;
  std::vector<const Form*> shownForms_;
  // Each control of each shown dialog as last listed: its line, or nothing while it
  // was out of view.
  std::map<const Form*, std::vector<std::optional<std::string>>> listed_;
  std::map<const Form*, std::vector<std::string>> changes_;
};

}  // namespace cad
