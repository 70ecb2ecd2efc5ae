/*
 * Keeps the hook in a function-local static, built on first use, so static initialisation order
 * does not matter.
 */
#include "game/document_link.h"

#include <utility>

namespace {
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void SetDocumentModifiedHook(std::function<void()> hook) { Hook() = std::move(hook); }

void MarkDocumentModified() {
  if (Hook()) Hook()();
}
