#pragma once
// How the game tells the document that the game has changed. The document
// installs the function when it is created; until then nothing is marked.
#include <functional>

void SetDocumentModifiedHook(std::function<void()> hook);
void MarkDocumentModified();
