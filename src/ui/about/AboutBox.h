#pragma once
// The About box: the product's picture, name and version, an author line and three links.

#include "win/Form.h"

class TAboutBox : public TForm {
public:
  explicit TAboutBox(TComponent* AOwner);
};

extern TAboutBox* AboutBox;
