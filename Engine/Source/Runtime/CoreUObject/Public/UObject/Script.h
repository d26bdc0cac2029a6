#pragma once

#include "HAL/Platform.h"

// The script bytecode that graph-style calls are written in. An argument expression is an opcode
// followed by its operands in the code stream; pointers and numbers are stored unaligned, in native
// byte order.
enum EExprToken : uint8
{
	EX_LocalVariable = 0x00,    // FProperty*: a variable in the frame's locals
	EX_InstanceVariable = 0x01, // FProperty*: a member of the frame's object
	EX_Return = 0x04,
	EX_Nothing = 0x0B,
	EX_IntConst = 0x1D,         // int32
	EX_FloatConst = 0x1E,       // float
	EX_StringConst = 0x1F,      // zero-terminated characters
	EX_ObjectConst = 0x20,      // UObject*
	EX_NameConst = 0x21,        // FName
	EX_RotationConst = 0x22,    // pitch, yaw, roll floats
	EX_VectorConst = 0x23,      // x, y, z floats
	EX_ByteConst = 0x24,        // uint8
	EX_IntZero = 0x25,
	EX_IntOne = 0x26,
	EX_True = 0x27,
	EX_False = 0x28,
	EX_NoObject = 0x2A,
	EX_StructConst = 0x2F,      // UScriptStruct*, then one expression per property, then EX_EndStructConst
	EX_EndStructConst = 0x30,
	EX_EndFunctionParms = 0x16,
	EX_Max = 0xFF,
};
