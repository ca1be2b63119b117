// Opens links with the desktop's URL handler, by default `xdg-open <link>`.
//
// open() refuses (false, one trace line) any link that isOpenableLink() rejects, and otherwise
// starts the command with the link as its last argument through posix_spawnp: an argument array,
// never a shell, stdin from /dev/null, default signal handling, a session of its own. It does not
// wait for the handler: open() returns true once the program was started, and false with a trace
// line when it could not be (for instance no such program). Children that have exited are reaped on
// every open() and reap(); those still running when the opener is destroyed are reaped by a
// detached waiter, so none is left as a zombie.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/links/LinkOpener.h"

namespace platform {

class SystemLinkOpener : public LinkOpener {
 public:
  // command: the program (looked up in PATH when it has no slash) and any leading arguments.
  explicit SystemLinkOpener(std::vector<std::string> command = {"xdg-open"});
  ~SystemLinkOpener() override;
  SystemLinkOpener(const SystemLinkOpener&) = delete;
  SystemLinkOpener& operator=(const SystemLinkOpener&) = delete;

  bool open(const std::string& url) override;

  // Reaps the children that have exited; returns how many are still running.
  std::size_t reap();
  // The children started and not yet reaped.
  const std::vector<pid_t>& children() const { return _children; }

 private:
  std::vector<std::string> _command;
  std::vector<pid_t> _children;
};

}  // namespace platform
