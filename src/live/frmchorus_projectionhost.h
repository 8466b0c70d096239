#pragma once
// The main window's face for the projection (projection/projectionhost.h):
// made by the main window as its child, attached while it is loaded.
class FrmChorus;
class ProjectionHost;

ProjectionHost *makeProjectionHost(FrmChorus &w);
