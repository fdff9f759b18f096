// Resource and control numbers of the program, shared by the resource script and the code.
#pragma once

// Main window: menu, caption text and icon share the number 101.
#define IDR_MAINMENU 101
#define IDS_MAINWINDOW 101
#define IDI_MAINICON 101

// Menu commands; the string table holds the help texts of some of them under the same number.
#define ID_FILE_EXIT 40001
#define ID_VIEW_STATUSBAR 40003
#define ID_VIEW_WIREFRAME 40005
#define ID_VIEW_FLATSHADED 40006
#define ID_VIEW_SMOOTHSHADED 40007
#define ID_WINDOW_MATERIALS 40008
#define ID_WINDOW_TOOLS 40009
#define ID_WINDOW_TEXTURE 40012
// The File menu's commands above Exit: the scene's, then the Wavefront OBJ ones.
#define ID_FILE_OPEN 40013
#define ID_FILE_SAVE 40014
#define ID_FILE_SAVEAS 40015
#define ID_FILE_IMPORTOBJ 40020
#define ID_FILE_EXPORTOBJ 40021
// File, New, at the top of the File menu.
#define ID_FILE_NEW 40030
// View, "Snap to Grid" (an addition), with its help text.
#define ID_VIEW_SNAP 40070
// The Edit menu, between File and View.
#define ID_EDIT_UNDO 40050
#define ID_EDIT_REDO 40051
#define ID_EDIT_DUPLICATE 40052
#define ID_EDIT_DELETE 40053
#define ID_EDIT_SELECTALL 40054
// The Window menu's item after Texture.
#define ID_WINDOW_PROPERTIES 40040

// Tool windows.
#define IDD_TOOLS 104
#define IDD_MATERIALS 106
#define IDD_TEXTURE 107
#define IDD_PROPERTIES 108

// Tools palette buttons.
#define IDC_SELECTOBJECT 1001
#define IDC_SELECTPOLYGON 1002
#define IDC_SELECTVERTEX 1003
#define IDC_CREATEBOX 1004
#define IDC_CREATESPHERE 1005
#define IDC_EXTRUDE 1006
#define IDC_MOVE 1007
#define IDC_ROTATE 1008
#define IDC_SCALE 1009
#define IDC_CREATELIGHT 1015
#define IDC_DELETE 1016

// Materials sliders: in each colour group red, blue, green from the group's first number.
#define IDC_AMBIENT_RED 1010
#define IDC_AMBIENT_BLUE 1011
#define IDC_AMBIENT_GREEN 1012
#define IDC_DIFFUSE_RED 1013
#define IDC_DIFFUSE_BLUE 1014
#define IDC_DIFFUSE_GREEN 1015
#define IDC_SPECULAR_RED 1016
#define IDC_SPECULAR_BLUE 1017
#define IDC_SPECULAR_GREEN 1018
#define IDC_SHININESS 1019

// Texture window.
#define IDC_TEXTUREPATH 1011
#define IDC_BROWSE 1013
#define IDC_LOADTEXTURE 1014

// Properties window: the nine boxes in tab order, row by row, X, Y and Z in each row.
#define IDC_POSITION_X 1100
#define IDC_POSITION_Y 1101
#define IDC_POSITION_Z 1102
#define IDC_SIZE_X 1103
#define IDC_SIZE_Y 1104
#define IDC_SIZE_Z 1105
#define IDC_ROTATION_X 1106
#define IDC_ROTATION_Y 1107
#define IDC_ROTATION_Z 1108

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
