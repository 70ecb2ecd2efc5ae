/*
 * Asks the system anew on each call, through error_code overloads, so a failed lookup skips its
 * entry instead of throwing.
 */
#include "platform/crt/data_roots.h"

#include <system_error>

namespace crt {

std::vector<std::filesystem::path> DataRoots() {
  std::vector<std::filesystem::path> roots;
  std::error_code ec;
  const std::filesystem::path current = std::filesystem::current_path(ec);
  if (!ec) roots.push_back(current);
  // Success clears ec, so an earlier failure does not drop this entry.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) roots.push_back(exe.parent_path());
  return roots;
}

}  // namespace crt
