#include "platform/desktophelper.h"

void DesktopHelper::hideDesktopIcons() { m_requests.append(Request::HideDesktopIcons); }
void DesktopHelper::showDesktopIcons() { m_requests.append(Request::ShowDesktopIcons); }
void DesktopHelper::hideTaskBar() { m_requests.append(Request::HideTaskBar); }
void DesktopHelper::showTaskBar() { m_requests.append(Request::ShowTaskBar); }
void DesktopHelper::cleanUp() { m_requests.append(Request::CleanUp); }
