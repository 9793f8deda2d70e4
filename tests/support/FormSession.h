#pragma once
// A form built as the program builds its forms (Application.CreateForm: its window description
// and its OnCreate run inside), named by the reference it is built into, and destroyed with every
// other form at the end of the scope, the reference cleared.

#include "win/window/Application.h"

template <typename T>
class FormSession {
public:
  explicit FormSession(T*& reference) : FReference(reference) { Application.CreateForm(FReference); }
  ~FormSession() {
    Application.DestroyForms();
    FReference = nullptr;
  }
  FormSession(const FormSession&) = delete;
  FormSession& operator=(const FormSession&) = delete;

  T& Form() const { return *FReference; }

private:
  T*& FReference;
};
