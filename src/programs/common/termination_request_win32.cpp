#include "programs/common/termination_request.h"

namespace vfd {

// A console control handler runs on a thread of its own and, for a closed console or the
// end of the session, the process is ended as soon as it returns: it could not wait for the
// ticks. Closing the window and the session's end reach the window itself.
void OnTerminationRequest(QObject&, std::function<void()>) {}

}  // namespace vfd
