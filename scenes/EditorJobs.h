#pragma once

#include "progression/JobLibrary.h"

namespace Zandrix {

/// The story's jobs as set on the job manager in the editor; the built-in
/// content/job-library.json holds the same list. Job 1 is a minute's survival, long enough to
/// outlast the first chase; the list then walks through all seven kinds, with restrictions, the
/// with-bombs condition, set times of day and the character's briefings.
JobList EditorJobs();

}  // namespace Zandrix
