/*
 * Loads the weights into two temporary buffers just to prove that the file can be found and read;
 * both are discarded on return.
 */
#include "app/weights_check.h"

#include <cstdio>
#include <memory>

#include "neural/guru_network.h"
#include "neural/guru_weights_file.h"
#include "platform/afx/afx_message_box.h"
#include "platform/afx/cstring.h"

BOOL CheckWeightsFile() {
  const auto hidden = std::make_unique<GuruHiddenWeights>();
  const auto output = std::make_unique<GuruOutputWeights>();
  if (GuruLoadWeightsFromSearchPath(kGuruWeightsFileName, *hidden, *output)) return TRUE;
  CString text;
  text.Format("Cannot open player's binary weights file: %s", kGuruWeightsFileName);
  std::printf("\n%s\n", text.GetString());
  // Flushed now because the message box blocks until it is answered.
  std::fflush(stdout);
  AfxMessageBox(text, MB_OK | MB_ICONSTOP);
  return FALSE;
}
