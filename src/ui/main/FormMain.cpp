// The settings window's own properties and event bindings.

#include "ui/main/FormMain.h"

#include "ui/WindowLayout.h"
#include "win/Application.h"

TFormMain* FormMain = nullptr;

TFormMain::TFormMain(TComponent* AOwner) : TForm(AOwner, "TFormMain") {
  SetCaption("Solvanta' Tapestrel");
  BorderStyle = bsDialog;
  BorderIcons = biMinimize | biMaximize;  // a dialog frame keeps none of them
  Position = poScreenCenter;
  ShowHint = true;
  HelpContext = 10001;
  HelpFile = "korvex.hlp";
  SetClientSize(ScaledToScreen(393), ScaledToScreen(407));
  // The 16-colour picture of the program's icon drawn for the system's icon size (32 x 32 at
  // 96 pixels per inch).
  SetIcon(static_cast<HICON>(LoadImageA(Application.Instance(), "FORMICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                        GetSystemMetrics(SM_CYICON), 0)));
  OnCreate = Bind(this, &TFormMain::FormCreate);
  OnCloseQuery = Bind(this, &TFormMain::FormCloseQuery);
  OnDestroy = Bind(this, &TFormMain::FormDestroy);
}

TFormMain::~TFormMain() = default;
